#!/bin/sh
# The large libraries only some runs need are loaded when a run needs them:
# maimap and libmaihq7.so link none of poppler, libzip, libxml2, cairo and
# ncurses; the modules link what they read documents and draw sheets with;
# a plain map loads none of them, a document run loads the readers' module.
# Usage: check_on_demand_libraries.sh MAIMAP LIBRARY DOCUMENTS_MODULE SHEETS_MODULE
set -eu
maimap=$1 library=$2 documents=$3 sheets=$4
status=0
fail() { echo "$*"; status=1; }
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'; }
on_demand='^lib(poppler|zip|xml2|cairo|ncurses|tinfo)[.-]'

for binary in "$maimap" "$library"; do
    linked=$(needed "$binary" | grep -E "$on_demand" || true)
    [ -z "$linked" ] || fail "$binary links $(echo "$linked" | tr '\n' ' ')"
done
for lib in poppler zip xml2; do
    needed "$documents" | grep -q "^lib$lib[.-]" || fail "$documents does not link lib$lib"
done
needed "$sheets" | grep -q '^libcairo\.' || fail "$sheets does not link cairo"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache"
# What the loader opens: file=NAME lines, one per object.
loaded() { LD_DEBUG=files "$@" 2>&1 >/dev/null | sed -n 's/.*file=\([^ ]*\).*/\1/p' | sort -u; }
plain=$(loaded "$maimap" map Helvetica | grep -E "maihq7-|$(echo "$on_demand" | sed 's/^\^//')" || true)
[ -z "$plain" ] || fail "maimap map loads $(echo "$plain" | tr '\n' ' ')"
printf '<svg xmlns="http://www.w3.org/2000/svg"><text font-family="Helvetica">x</text></svg>\n' >"$scratch/fonts.svg"
loaded "$maimap" map --document "$scratch/fonts.svg" | grep -q 'maihq7-documents\.so' ||
    fail "maimap map --document does not load the document readers' module"
loaded "$maimap" map --sheet "$scratch/sheet.svg" Helvetica | grep -q 'maihq7-sheets\.so' ||
    fail "maimap map --sheet does not load the specimen sheets' module"
[ "$status" -eq 0 ] && echo "on-demand libraries: linked and loaded only where needed"
exit "$status"
