# Cross-compiles for 32-bit Windows with Debian's i686 mingw-w64 toolchain
# (g++-mingw-w64-i686, gcc-mingw-w64-i686, binutils-mingw-w64-i686).
# Programs such as wine and the host C++ compiler are found on the build
# machine; headers and libraries only in the Windows sysroot.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(MAIHQ7_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER ${MAIHQ7_MINGW_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${MAIHQ7_MINGW_TRIPLE}-g++)
set(CMAKE_RC_COMPILER ${MAIHQ7_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MAIHQ7_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
