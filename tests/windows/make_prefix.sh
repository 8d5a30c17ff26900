#!/bin/sh
# Makes the Wine prefix of the Windows tests (WINEPREFIX, with
# FONTCONFIG_FILE hiding the machine's fonts already set, so that the
# prefix never lists them among its installed fonts):
# - no window manager is expected on the virtual display, so Wine does not
#   wait for one each time a window is hidden;
# - the scenarios name a font "Times", which Wine's table of font
#   substitutes would replace by "Times New Roman" before looking for it.
set -e
wine wineboot --init
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f
# Run again on a made prefix, the substitute is already gone.
subst='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
if wine reg query "$subst" /v Times >/dev/null 2>&1; then wine reg delete "$subst" /v Times /f; fi
wineserver -w
