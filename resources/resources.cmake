# Compiles resources/maihq7.rc with windres and embeds the compiled bytes
# in the core library, where the portable resource calls read them.
find_program(MAIHQ7_WINDRES NAMES i686-w64-mingw32-windres windres REQUIRED)
find_program(MAIHQ7_CPP NAMES cpp REQUIRED)

add_executable(maihq7_embed tools/embed/embed.cpp)

set(MAIHQ7_RES ${CMAKE_CURRENT_BINARY_DIR}/maihq7.res)
set(MAIHQ7_RESOURCE_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/maihq7_res.cpp)
set(MAIHQ7_RC_DEPENDS)
include(resources/fonttable.cmake OPTIONAL)

add_custom_command(
  OUTPUT ${MAIHQ7_RES}
  COMMAND ${MAIHQ7_WINDRES} --preprocessor=${MAIHQ7_CPP} --preprocessor-arg=-xc
          --include-dir=${CMAKE_CURRENT_SOURCE_DIR}/resources --include-dir=${CMAKE_CURRENT_BINARY_DIR}
          -O res -o ${MAIHQ7_RES} ${CMAKE_CURRENT_SOURCE_DIR}/resources/maihq7.rc
  DEPENDS resources/maihq7.rc resources/resource_ids.h resources/dialog_styles.h include/maihq7_window_styles.h ${MAIHQ7_RC_DEPENDS}
  COMMENT "Compiling the resource script"
  VERBATIM)

add_custom_command(
  OUTPUT ${MAIHQ7_RESOURCE_SOURCE}
  COMMAND maihq7_embed ${MAIHQ7_RES} ${MAIHQ7_RESOURCE_SOURCE} maihq7ResourceBytes
  DEPENDS maihq7_embed ${MAIHQ7_RES}
  COMMENT "Embedding the compiled resources"
  VERBATIM)
