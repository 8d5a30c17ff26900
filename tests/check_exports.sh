#!/bin/sh
# Compares the defined dynamic symbols of a shared library with the names it
# should export: those of a list (one per line; lines starting with # are
# comments) and those every public header declares (each declaration there
# starts with MAI_API).  C++ names are compared without their arguments.
# Usage: check_exports.sh LIBRARY LIST [HEADER...]
set -eu
lib=$1 list=$2
shift 2
actual=$(nm -DC --defined-only "$lib" | awk '{ $1 = ""; $2 = ""; sub(/^ +/, ""); print }' | sed 's/(.*$//; s/\[abi:[^]]*\]//' |
         grep -v '^$' | sort)
expected=$( {
    grep -v '^#' "$list" | grep -v '^[[:space:]]*$'
    for header in "$@"; do
        grep '^MAI_API ' "$header" | sed 's/(.*$//; s/.*[ *]//'
    done
} | sort)
if [ "$actual" != "$expected" ]; then
  echo "dynamic symbols of $lib differ from $list $*:"
  printf '%s\n' "$expected" > /tmp/maihq7_expected.$$
  printf '%s\n' "$actual" > /tmp/maihq7_actual.$$
  diff /tmp/maihq7_expected.$$ /tmp/maihq7_actual.$$ || true
  rm -f /tmp/maihq7_expected.$$ /tmp/maihq7_actual.$$
  exit 1
fi
echo "exports match: $(printf '%s\n' "$actual" | wc -l) names"
