# Tests of the About box, the folder-browse dialog, window placement and the pictures.
list(APPEND TONELARK_APP_TEST_SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/AboutTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/BrowseDialogTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/WindowPlacementTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/SetWindowPosTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/PicturesTest.cpp)
