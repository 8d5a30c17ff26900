list(APPEND MAIHQ7_CORE_SOURCES
  dialogs/show_dialog.cpp
  dialogs/close_chain.cpp
  dialogs/sub_dialog.cpp
  dialogs/results_opener.cpp
  dialogs/center_dialog.cpp
  dialogs/font_combo.cpp
  dialogs/fit_text.cpp
  dialogs/pending_message.cpp
  dialogs/help.cpp
  dialogs/openers.cpp
  dialogs/list_dialog.cpp
  dialogs/exceptions_dialogs.cpp
  dialogs/spellings_dialogs.cpp
  dialogs/preferences_dialog.cpp
  dialogs/results_dialog.cpp
)
