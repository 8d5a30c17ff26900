# Runs one libFuzzer program for SECONDS seconds over a corpus of its own,
# started from the generated SEEDS and the kept REGRESSIONS (hex files,
# decoded into the corpus).  Fails when the fuzzer finds anything.
file(REMOVE_RECURSE ${CORPUS})
file(MAKE_DIRECTORY ${CORPUS})
file(GLOB seeds ${SEEDS}/*)
if(seeds)
  file(COPY ${seeds} DESTINATION ${CORPUS})
endif()
file(GLOB regressions ${REGRESSIONS}/*.hex)
foreach(hex_file IN LISTS regressions)
  file(READ ${hex_file} hex)
  string(REGEX REPLACE "[^0-9a-fA-F]" "" hex "${hex}")
  get_filename_component(name ${hex_file} NAME_WE)
  # Written through a tiny decoder: CMake cannot write raw bytes itself.
  string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
  execute_process(COMMAND printf "${escaped}" OUTPUT_FILE ${CORPUS}/regression-${name})
endforeach()
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -print_final_stats=1 -artifact_prefix=${CORPUS}-found- ${CORPUS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} found an input that breaks it (see the artifact beside ${CORPUS})")
endif()
