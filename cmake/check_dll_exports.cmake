# Checks that a DLL exports exactly the names of a module-definition file,
# each at its ordinal.  Run as:
#   cmake -DOBJDUMP=objdump -DDLL=MAIHQ7.dll -DDEF=MAIHQ7.def -P check_dll_exports.cmake
foreach(var IN ITEMS OBJDUMP DLL DEF)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not given")
  endif()
endforeach()

# Expected: "exported-name @ordinal" for every export line of the definition.
set(expected)
file(STRINGS ${DEF} def_lines REGEX "^[ \t]+[^ \t;]")
foreach(line IN LISTS def_lines)
  if(line MATCHES "^[ \t]+([^ \t=]+)[ \t]*(=[ \t]*[^ \t]+)?[ \t]+@([0-9]+)")
    list(APPEND expected "${CMAKE_MATCH_1} @${CMAKE_MATCH_3}")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/def_module_name.cmake)

# Actual: the name table of the export directory; objdump lists each name
# with its index into the address table, which starts at the ordinal base.
execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} -p ${DLL} failed")
endif()
if(NOT dump MATCHES "Ordinal Base ([0-9]+)")
  message(FATAL_ERROR "${DLL} has no export table")
endif()
set(base ${CMAKE_MATCH_1})
if(NOT dump MATCHES "\nName[ \t]+[0-9a-fA-F]+ ([^\n]+)\n" OR NOT CMAKE_MATCH_1 STREQUAL module)
  message(FATAL_ERROR "${DLL} calls itself '${CMAKE_MATCH_1}' in its export table, not '${module}'")
endif()
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n([^\n]+\n)+" names "${dump}")
string(REPLACE "\n" ";" name_lines "${names}")
set(actual)
foreach(line IN LISTS name_lines)
  if(line MATCHES "^[ \t]*\\[ *([0-9]+)\\] ([^ \t]+)$")
    math(EXPR ordinal "${CMAKE_MATCH_1} + ${base}")
    list(APPEND actual "${CMAKE_MATCH_2} @${ordinal}")
  endif()
endforeach()

list(SORT expected)
list(SORT actual)
if(NOT expected STREQUAL actual)
  string(REPLACE ";" "\n  " expected_text "${expected}")
  string(REPLACE ";" "\n  " actual_text "${actual}")
  message(FATAL_ERROR "exports of ${DLL} differ from ${DEF}\nexpected:\n  ${expected_text}\nactual:\n  ${actual_text}")
endif()
list(LENGTH actual count)
message(STATUS "exports match: ${count} names at their ordinals")
