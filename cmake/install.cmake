# What `cmake --install` puts under the prefix: the shared library with its
# versioned soname, the host's header and the types header it includes, the
# substitution library's header, the desktop interface and its constants, a
# pkg-config file and a CMake package (find_package(MAIHQ7), target
# MAIHQ7::maihq7), which serve both.  maimap installs its own files
# (tools/maimap), the Python module its own (python/).  Each file belongs to
# the component of the Debian package that carries it (cmake/package.cmake):
# libs, dev, maimap or python.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set_target_properties(maihq7 PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
set_target_properties(maihq7 PROPERTIES PUBLIC_HEADER
  "include/maihq7.h;include/maihq7_wintypes.h;include/maihq7_substitute.h;include/maihq7_desktop.h;include/maihq7_window_styles.h")
target_include_directories(maihq7 INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

install(TARGETS maihq7 EXPORT MAIHQ7Targets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libs NAMELINK_COMPONENT dev
  PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)

set(MAIHQ7_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/MAIHQ7)
install(EXPORT MAIHQ7Targets NAMESPACE MAIHQ7:: DESTINATION ${MAIHQ7_CMAKE_DIR} COMPONENT dev)
configure_package_config_file(cmake/MAIHQ7Config.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/MAIHQ7Config.cmake
  INSTALL_DESTINATION ${MAIHQ7_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/MAIHQ7ConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/MAIHQ7Config.cmake ${CMAKE_CURRENT_BINARY_DIR}/MAIHQ7ConfigVersion.cmake
  DESTINATION ${MAIHQ7_CMAKE_DIR} COMPONENT dev)

# The pkg-config file finds its prefix from where it lies, so the same file
# serves every prefix the install is given.
file(RELATIVE_PATH MAIHQ7_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" MAIHQ7_PC_TO_PREFIX "${MAIHQ7_PC_TO_PREFIX}")
configure_file(cmake/maihq7.pc.in ${CMAKE_CURRENT_BINARY_DIR}/maihq7.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/maihq7.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
