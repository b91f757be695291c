# The Debian package that `make package` (the `package` workflow preset) builds: the
# installed tree under /usr, for the Debian or Ubuntu release it is built on. Its runtime
# dependencies are what dpkg-shlibdeps finds the binaries need.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tonelark)
set(CPACK_PACKAGE_VENDOR "The Tonelark developers")
set(CPACK_PACKAGE_CONTACT "The Tonelark developers <maintainers@tonelark.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "browse folders of WAV files, hear them and see their waveform")
# The long description, below the summary; CPack indents it and marks the empty line.
set(CPACK_PACKAGE_DESCRIPTION
    "Tonelark is a small, fast desktop program for going through folders of WAV
files. Pick a drive, a folder and a file: its waveform appears at once, and
it plays once, in a loop, or stops again with one click or key. AutoPlay
plays each file as it is selected, so the arrow keys step through a folder.

It draws PCM files of 8 to 32 bits, float files and A-law and mu-law files,
takes dropped folders and files, and opens a folder or a WAV file given on
the command line or offered by a file manager.")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's translations of its own buttons and dialogs; without them they stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
# Install with DESTDIR into the package's tree, so that what the install computes from its
# prefix (the desktop entry's command) sees the real one.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
include(CPack)
