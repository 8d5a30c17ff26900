#!/bin/sh
# The base room is the floor every room stands on: its sources include only
# each other, the platform, the resource ids and the public headers, so
# that no include runs back up from it.
# Usage: check_base_includes.sh SOURCE_DIR
set -eu
root=$1
status=0
for source in "$root"/base/*.cpp "$root"/base/*.h; do
    for header in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$source"); do
        case $header in
        base/* | platform/* | resources/*) ;;
        */*) echo "$source includes a header above the base: $header"; status=1 ;;
        *) [ -f "$root/include/$header" ] || { echo "$source includes an unknown header: $header"; status=1; } ;;
        esac
    done
done
[ $status -eq 0 ] && echo "the base includes nothing above it"
exit $status
