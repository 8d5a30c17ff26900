# Sets `module` to the file name a module-definition file ${DEF} gives in
# its LIBRARY line, with ".dll" added when it has no extension.
file(STRINGS ${DEF} library_line REGEX "^LIBRARY[ \t]")
if(NOT library_line MATCHES "^LIBRARY[ \t]+([^ \t]+)")
  message(FATAL_ERROR "${DEF} names no library")
endif()
set(module ${CMAKE_MATCH_1})
if(NOT module MATCHES "\\.")
  string(APPEND module ".dll")
endif()
