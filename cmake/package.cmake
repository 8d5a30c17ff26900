# The Debian packages of the install, one per component (`cpack -G DEB` in
# the build folder):
#   libmaihq7-1     the shared library (libs)
#   libmaihq7-dev   headers, the .so link, pkg-config file, CMake package (dev)
#   maimap          the command, its man page, completion and data (maimap)
#   python3-maihq7  the Python module (python)
# Each carries its copyright and changelog in /usr/share/doc/PACKAGE (only
# there: a plain `cmake --install` leaves them out).
include(${PROJECT_SOURCE_DIR}/cmake/gzip_file.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME maihq7)
set(CPACK_PACKAGE_VENDOR "MAIHQ7")
set(CPACK_PACKAGE_CONTACT "MAIHQ7 developers <maihq7@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL libs dev maimap python)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
# Depends on the shared libraries each binary links, as dpkg-shlibdeps
# finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(MAIHQ7_DEB_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(MAIHQ7_LIB_PACKAGE libmaihq7-${PROJECT_VERSION_MAJOR})

set(CPACK_DEBIAN_LIBS_PACKAGE_NAME ${MAIHQ7_LIB_PACKAGE})
set(CPACK_DEBIAN_LIBS_PACKAGE_SECTION libs)
# The shlibs file (only a package with a shared object gets one): a program
# built against this version needs at least it.  The loader's cache is
# refreshed by libc's trigger; the maintainer scripts given (which do
# nothing) stand in for the ones CPack would write to run ldconfig.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_LIBS_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/debian/triggers
  ${PROJECT_SOURCE_DIR}/cmake/debian/postinst ${PROJECT_SOURCE_DIR}/cmake/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The shipped font database is maimap's data; the library reads it when it
# is there and uses its built-in one otherwise.
set(CPACK_DEBIAN_LIBS_PACKAGE_SUGGESTS maimap)
set(CPACK_DEBIAN_LIBS_DESCRIPTION "font-mapping library
MAIHQ7 decides which available font stands in for each font a document
requests: by name, by a matching exception, by PANOSE distance, or by the
default fonts.
.
This package contains the shared library.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libmaihq7-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${MAIHQ7_LIB_PACKAGE} (= ${MAIHQ7_DEB_VERSION})")
set(CPACK_DEBIAN_DEV_DESCRIPTION "font-mapping library - development files
MAIHQ7 decides which available font stands in for each font a document
requests: by name, by a matching exception, by PANOSE distance, or by the
default fonts.
.
This package contains the C headers, the pkg-config file and the CMake
package (find_package(MAIHQ7), target MAIHQ7::maihq7).")

set(CPACK_DEBIAN_MAIMAP_PACKAGE_NAME maimap)
set(CPACK_DEBIAN_MAIMAP_PACKAGE_SECTION utils)
# maimap links the library statically but loads its modules (document
# readers, specimen sheets) from the library's package, built together with
# it; and ncurses, which it loads by its soname for the dialogs.
set(CPACK_DEBIAN_MAIMAP_PACKAGE_DEPENDS "${MAIHQ7_LIB_PACKAGE} (= ${MAIHQ7_DEB_VERSION}), ${MAIMAP_CURSES_PACKAGE}")
set(CPACK_DEBIAN_MAIMAP_DESCRIPTION "tell which installed font stands in for a missing one
maimap maps the fonts a document names onto the fonts installed here, with
the font-mapping library MAIHQ7, and explains each choice; it shows and
changes the library's preferences, matching exceptions and alternate
spellings, and shows PANOSE numbers and where they come from.
.
This package also contains the shipped font database, read by the library
too, and the JSON schema of maimap's output.")

set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-maihq7)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
# Plain Python files over the library: they load it from the path recorded
# beside them, else by its soname, on any architecture.
set(CPACK_DEBIAN_PYTHON_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "python3:any, ${MAIHQ7_LIB_PACKAGE} (>= ${MAIHQ7_DEB_VERSION})")
set(CPACK_DEBIAN_PYTHON_DESCRIPTION "font-mapping library - Python 3 module
MAIHQ7 decides which available font stands in for each font a document
requests: by name, by a matching exception, by PANOSE distance, or by the
default fonts.
.
This package contains the maihq7 module for Python 3.")

# The copyright file and the compressed changelog of each package, and the
# lintian tags it overrides (each with its reason in the file).
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
maihq7_gzip_file(${PROJECT_BINARY_DIR}/debian/changelog ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz)
add_custom_target(maihq7_debian_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz)
foreach(component libs dev maimap python)
  string(TOUPPER ${component} upper)
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME} COMPONENT ${component}
    EXCLUDE_FROM_ALL)
  set(overrides ${PROJECT_SOURCE_DIR}/cmake/debian/lintian-overrides)
  set(own ${PROJECT_SOURCE_DIR}/cmake/debian/${component}.lintian-overrides)
  file(READ ${overrides} text)
  if(EXISTS ${own})
    file(READ ${own} more)
    string(APPEND text "${more}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${own})
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${overrides})
  set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  file(WRITE ${PROJECT_BINARY_DIR}/debian/overrides/${package} "${text}")
  install(FILES ${PROJECT_BINARY_DIR}/debian/overrides/${package} DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()
include(CPack)
