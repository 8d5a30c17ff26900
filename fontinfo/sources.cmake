list(APPEND MAIHQ7_CORE_SOURCES
  fontinfo/font_database.cpp
  fontinfo/font_db_file.cpp
  fontinfo/font_db_format.cpp
  fontinfo/font_db_names.cpp
  fontinfo/font_db_writer.cpp
  fontinfo/font_table.cpp
  fontinfo/installed_panose.cpp
  fontinfo/panose_exports.cpp
  fontinfo/font_available.cpp
)
