# Generates the built-in font table (resource type 114, id 113) from the
# readable resources/fonts.tsv; the resource script takes fonttable.bin
# from the build folder.
add_executable(maihq7_fonttable tools/fonttable/fonttable.cpp)

set(MAIHQ7_FONT_TABLE ${CMAKE_CURRENT_BINARY_DIR}/fonttable.bin)
add_custom_command(
  OUTPUT ${MAIHQ7_FONT_TABLE}
  COMMAND maihq7_fonttable ${CMAKE_CURRENT_SOURCE_DIR}/resources/fonts.tsv ${MAIHQ7_FONT_TABLE}
  DEPENDS maihq7_fonttable ${CMAKE_CURRENT_SOURCE_DIR}/resources/fonts.tsv
  COMMENT "Generating the built-in font table"
  VERBATIM)
list(APPEND MAIHQ7_RC_DEPENDS ${MAIHQ7_FONT_TABLE})
