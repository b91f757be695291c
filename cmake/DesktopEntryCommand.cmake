# Included by the install script: writes the desktop entry ENTRY_SOURCE to ENTRY_OUTPUT with
# its Exec line naming the program as the install prefix needs. Under /usr the bare name
# is found on every PATH; under any other prefix (~/.local, /opt/tonelark) the entry names
# the installed executable by its full path, since a desktop session's PATH may lack the
# prefix's bin folder and then the desktop hides an entry whose command it cannot find.
#
# Needs CMAKE_INSTALL_PREFIX (the install's, not the configured one), ENTRY_BINDIR and
# ENTRY_PROGRAM.

# The executable's path as one argument of an Exec key, by freedesktop.org's rules for
# desktop entries: quoted when it holds a reserved character, with ", `, $ and \ escaped
# inside the quotes; then \ escaped again because the key's value is a string, and % doubled
# because it starts a field code.
function(desktop_exec_argument path out)
    if(path MATCHES "\n|\r")
        message(FATAL_ERROR "A desktop entry cannot name a program in a folder whose name "
                            "holds a line break: ${path}")
    endif()
    set(reserved " \t\"'\\\\><~|&;$*?#()`")
    set(quote FALSE)
    string(LENGTH "${reserved}" count)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(SUBSTRING "${reserved}" ${i} 1 character)
        string(FIND "${path}" "${character}" at)
        if(NOT at EQUAL -1)
            set(quote TRUE)
        endif()
    endforeach()
    set(argument "${path}")
    if(quote)
        string(REPLACE "\\" "\\\\" argument "${argument}")
        string(REPLACE "\"" "\\\"" argument "${argument}")
        string(REPLACE "`" "\\`" argument "${argument}")
        string(REPLACE "$" "\\$" argument "${argument}")
        set(argument "\"${argument}\"")
    endif()
    string(REPLACE "\\" "\\\\" argument "${argument}")
    string(REPLACE "%" "%%" argument "${argument}")
    set(${out} "${argument}" PARENT_SCOPE)
endfunction()

if(IS_ABSOLUTE "${ENTRY_BINDIR}")
    set(bindir "${ENTRY_BINDIR}")
else()
    set(bindir "${CMAKE_INSTALL_PREFIX}/${ENTRY_BINDIR}")
endif()
if(bindir STREQUAL "/usr/bin")
    set(command "${ENTRY_PROGRAM}")
else()
    desktop_exec_argument("${bindir}/${ENTRY_PROGRAM}" command)
endif()

# A plain replacement: the command may hold backslashes, which a regular expression's
# replacement would take for references.
file(READ "${ENTRY_SOURCE}" entry)
set(written "\nExec=${ENTRY_PROGRAM} ")
string(FIND "${entry}" "${written}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${ENTRY_SOURCE} has no line beginning \"Exec=${ENTRY_PROGRAM} \"")
endif()
string(REPLACE "${written}" "\nExec=${command} " entry "${entry}")
file(WRITE "${ENTRY_OUTPUT}" "${entry}")
