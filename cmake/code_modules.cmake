# The library's modules loaded on demand (substitute/code_modules.h): each a
# shared object of its own, built beside libmaihq7.so and copied beside the
# programs of the build tree that link the library statically (maimap, the
# tests, the benchmarks), and installed in the library's package under
# LIBDIR/maihq7, where the code finds it from the program's folder or the
# library's.
set(MAIHQ7_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/maihq7)
file(RELATIVE_PATH MAIHQ7_BIN_TO_MODULES /${CMAKE_INSTALL_BINDIR} /${MAIHQ7_MODULE_DIR})
file(RELATIVE_PATH MAIHQ7_LIB_TO_MODULES /${CMAKE_INSTALL_LIBDIR} /${MAIHQ7_MODULE_DIR})

function(maihq7_code_module target file_name)
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${file_name} SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  target_link_options(${target} PRIVATE -Wl,--no-undefined)
  foreach(folder tools/maimap tests bench)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/${folder}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${PROJECT_BINARY_DIR}/${folder}
      VERBATIM)
  endforeach()
  install(TARGETS ${target} LIBRARY DESTINATION ${MAIHQ7_MODULE_DIR} COMPONENT libs)
endfunction()
