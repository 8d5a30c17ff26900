list(APPEND MAIHQ7_CORE_SOURCES
  settings/settings.cpp
  settings/font_label.cpp
  settings/system_font.cpp
  settings/preference_exports.cpp
  settings/settings_file.cpp
)
