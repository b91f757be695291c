# The main window.
list(APPEND TONELARK_APP_SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/DefaultPathSetting.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/StartFolder.cpp)
