# Tests of the main window and its start-up.
list(APPEND TONELARK_APP_TEST_SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/FrmPlayTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ProgramStyleTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/StartFolderTest.cpp)
list(APPEND TONELARK_APP_TEST_LIBS tonelark_wav_fixture)
