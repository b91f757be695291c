# Files across the window's edge: dragging entries out, dropping folders and WAV files in,
# and the facts tooltip over the file list.
list(APPEND TONELARK_APP_SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/EntryPath.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/FileDragData.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/FileDragSource.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/FileFactsTips.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/FileUrl.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/WindowDropTarget.cpp)
