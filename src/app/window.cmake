# The main window.
list(APPEND TONELARK_APP_SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/frmPlay.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/DefaultPathSetting.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/LoadMessageBox.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ProgramStyle.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/StartFolder.cpp)
list(APPEND TONELARK_APP_LIBS
    tonelark_sound tonelark_display tonelark_picturebox tonelark_browse tonelark_playback_loader)
