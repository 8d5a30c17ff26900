# Plays a scenario and keeps the picture its one `show` step prints: writes
# it to OUT, or with CHECK set compares it with OUT and fails when the two
# differ (the documentation is then out of date).
#   cmake -DPLAYER=<dialog_scenarios> -DSCENARIO=<file> -DOUT=<picture> [-DCHECK=1] -P scenario_picture.cmake
execute_process(COMMAND ${PLAYER} ${SCENARIO} OUTPUT_VARIABLE shown RESULT_VARIABLE played)
if(NOT played EQUAL 0)
  message(FATAL_ERROR "${SCENARIO} does not pass:\n${shown}")
endif()
# The player heads the picture with the line of the `show` step.
string(REGEX REPLACE "^line [0-9]+: the active dialog\n" "" picture "${shown}")
if(NOT CHECK)
  file(WRITE ${OUT} "${picture}")
  return()
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "${OUT} is missing; build the target scenario-pictures")
endif()
file(READ ${OUT} stored)
if(NOT stored STREQUAL picture)
  message(FATAL_ERROR "${OUT} is out of date (build the target scenario-pictures); the dialog now looks like:\n${picture}")
endif()
