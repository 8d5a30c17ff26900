list(APPEND MAIHQ7_CORE_SOURCES
  dialogs/show_dialog.cpp
)
