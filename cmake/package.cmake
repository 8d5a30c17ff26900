# A Debian package of the install: `cpack -G DEB` in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME maihq7)
set(CPACK_PACKAGE_VENDOR "MAIHQ7")
set(CPACK_PACKAGE_CONTACT "MAIHQ7 developers <maihq7@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "font-mapping library and the maimap command")
set(CPACK_PACKAGE_DESCRIPTION "MAIHQ7 decides which available font stands in for each font a document requests, by name, matching exceptions, PANOSE distance or default fonts; maimap is the library at work on the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_STRIP_FILES ON)
# The substitution library draws specimen sheets with cairo.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libfontconfig1, libfreetype6, libcairo2")
# The Python module needs an interpreter only when it is imported.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "python3")
include(CPack)
