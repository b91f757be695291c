# Included by the install script after the icons: when the hicolor theme the icons went
# into keeps a cache (as /usr/share/icons/hicolor does on a desktop), the cache is brought
# up to date, or the desktop finds no icon under the new name until someone runs
# gtk-update-icon-cache by hand: adding files to the size folders does not change the
# theme folder's date, so GTK takes the old cache as current. A package's tree (DESTDIR)
# has no cache; there the package manager's trigger does it on the user's machine.
#
# Needs CMAKE_INSTALL_PREFIX and ICON_THEME_DIR (relative to the prefix).
set(theme "${CMAKE_INSTALL_PREFIX}/${ICON_THEME_DIR}")
if("$ENV{DESTDIR}" STREQUAL "" AND EXISTS "${theme}/icon-theme.cache")
    find_program(GTK_UPDATE_ICON_CACHE NAMES gtk-update-icon-cache gtk4-update-icon-cache)
    if(GTK_UPDATE_ICON_CACHE)
        message(STATUS "Updating the icon cache of ${theme}")
        execute_process(COMMAND ${GTK_UPDATE_ICON_CACHE} --quiet --force --ignore-theme-index
                                "${theme}")
    else()
        message(STATUS "${theme} keeps an icon cache, but gtk-update-icon-cache was not found")
    endif()
endif()
