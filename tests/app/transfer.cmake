# Tests of files across the window's edge: drag data, drags out, drops in and the facts tooltip.
list(APPEND TONELARK_APP_TEST_SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/FileDragDataTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/FileDragSourceTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/FileFactsTipsTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/WindowDropTargetTest.cpp)
list(APPEND TONELARK_APP_TEST_LIBS tonelark_wav_fixture)
