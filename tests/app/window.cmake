# Tests of the main window and its start-up.
list(APPEND TONELARK_APP_TEST_SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/StartFolderTest.cpp)
