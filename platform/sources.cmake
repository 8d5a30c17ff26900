# The portable Win32 subset (native build only).
list(APPEND MAIHQ7_CORE_SOURCES
  platform/portable/memory.cpp
  platform/portable/files.cpp
  platform/portable/process.cpp
  platform/portable/modules.cpp
  platform/portable/resource_file.cpp
  platform/portable/resources.cpp
  platform/portable/strings.cpp
  platform/portable/dialogs.cpp
  platform/portable/gdi_fontset.cpp
  platform/portable/gdi_sfnt.cpp
  platform/portable/gdi_fonts.cpp
  platform/portable/gdi_dc.cpp
  platform/portable/gdi_enum.cpp
  platform/portable/gdi_muldiv.cpp
)
