#!/bin/sh
# Draws dialogs under Wine: pictures.sh <player> <dll> <scenario dir> <out dir> <scenario>...
# Each scenario is played with the player taking a picture of the active
# dialog at its "show" step; the picture is written as <out dir>/<scenario>.png.
# The prefix (WINEPREFIX) is made when missing, with Wine's own fonts in its
# Fonts folder: the dialog font ("Helv", that is "MS Sans Serif") is one of
# Wine's bitmap fonts.  The dialogs then list Wine's fonts too, so a
# scenario may fail its font-list checks here; only the picture counts.
set -eu
player=$1 dll=$2 scenarios=$3 out=$4
shift 4
mkdir -p "$out"
if [ ! -d "$WINEPREFIX" ]; then
  sh "$(dirname "$0")/make_prefix.sh" >/dev/null 2>&1
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for name in "$@"; do
  wine "$player" "$dll" "$scenarios/$name.scenario" --picture "$(winepath -w "$tmp/$name.bmp")" >/dev/null || true
  convert "$tmp/$name.bmp" -strip "$out/$name.png"
  echo "$out/$name.png"
done
