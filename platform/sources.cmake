# The portable Win32 subset (native build only).
list(APPEND MAIHQ7_CORE_SOURCES
  platform/portable/memory.cpp
  platform/portable/files.cpp
  platform/portable/process.cpp
)
