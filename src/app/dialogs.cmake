# The About box, the folder-browse dialog, window placement and the pictures.
list(APPEND TONELARK_APP_SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/frmAbout.h
    ${CMAKE_CURRENT_SOURCE_DIR}/frmAbout.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/BrowseDialog.h
    ${CMAKE_CURRENT_SOURCE_DIR}/BrowseDialog.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/WindowPlacement.h
    ${CMAKE_CURRENT_SOURCE_DIR}/WindowPlacement.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/SetWindowPos.h
    ${CMAKE_CURRENT_SOURCE_DIR}/SetWindowPos.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Pictures.h
    ${CMAKE_CURRENT_SOURCE_DIR}/Pictures.cpp)
list(APPEND TONELARK_APP_LIBS tonelark_platform)
