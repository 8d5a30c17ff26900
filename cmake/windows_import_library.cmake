# Writes the import library of MAIHQ7.dll.  The export table names the
# stdcall functions without their decoration, so the linker's own import
# library would offer hosts "_name" where their calls ask for "_name@N".
# This one maps each decorated symbol, as the DLL's objects define it, to
# its export by name.  Run as:
#   cmake -DNM=nm -DDLLTOOL=dlltool -DDEF=MAIHQ7.def -DOBJECT_LIST=objects.txt
#         -DIMPORTS_DEF=imports.def -DOUT=libMAIHQ7.dll.a -P windows_import_library.cmake
foreach(var IN ITEMS NM DLLTOOL DEF OBJECT_LIST IMPORTS_DEF OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not given")
  endif()
endforeach()

file(STRINGS ${OBJECT_LIST} objects)
execute_process(COMMAND ${NM} -g --defined-only ${objects}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} failed on the DLL's objects")
endif()
string(APPEND symbols "\n")

include(${CMAKE_CURRENT_LIST_DIR}/def_module_name.cmake)

# Each export line "export [= internal] @ordinal" becomes
# "symbol @ordinal == export", the symbol being the internal name as the
# objects define it: with its stdcall decoration, or plain for the C calls.
set(text "LIBRARY ${module}\nEXPORTS\n")
file(STRINGS ${DEF} def_lines REGEX "^[ \t]+[^ \t;]")
foreach(line IN LISTS def_lines)
  if(NOT line MATCHES "^[ \t]+([^ \t=]+)[ \t]*(=[ \t]*([^ \t]+))?[ \t]+@([0-9]+)")
    continue()
  endif()
  set(exported ${CMAKE_MATCH_1})
  set(ordinal ${CMAKE_MATCH_4})
  set(internal ${CMAKE_MATCH_1})
  if(CMAKE_MATCH_3)
    set(internal ${CMAKE_MATCH_3})
  endif()
  if(symbols MATCHES " T _(${internal}@[0-9]+)\n")
    set(symbol ${CMAKE_MATCH_1})
  elseif(symbols MATCHES " T _(${internal})\n")
    set(symbol ${CMAKE_MATCH_1})
  else()
    message(FATAL_ERROR "the DLL's objects define no ${internal}, exported as ${exported}")
  endif()
  string(APPEND text "    ${symbol} @${ordinal} == ${exported}\n")
endforeach()

file(WRITE ${IMPORTS_DEF} "${text}")
execute_process(COMMAND ${DLLTOOL} --input-def ${IMPORTS_DEF} --dllname ${module} --output-lib ${OUT}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${DLLTOOL} could not write ${OUT}")
endif()
