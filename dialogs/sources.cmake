list(APPEND MAIHQ7_CORE_SOURCES
  dialogs/show_dialog.cpp
  dialogs/messages.cpp
  dialogs/font_names.cpp
  dialogs/list_dialog.cpp
  dialogs/exceptions_dialogs.cpp
  dialogs/spellings_dialogs.cpp
  dialogs/preferences_dialog.cpp
  dialogs/results_dialog.cpp
)
