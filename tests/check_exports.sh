#!/bin/sh
# Compares the defined dynamic symbols of a shared library with a list of
# expected names (one per line; lines starting with # are comments).
set -eu
lib=$1 list=$2
actual=$(nm -D --defined-only "$lib" | awk '{print $3}' | grep -v '^$' | sort)
expected=$(grep -v '^#' "$list" | grep -v '^[[:space:]]*$' | sort)
if [ "$actual" != "$expected" ]; then
  echo "dynamic symbols of $lib differ from $list:"
  printf '%s\n' "$expected" > /tmp/maihq7_expected.$$
  printf '%s\n' "$actual" > /tmp/maihq7_actual.$$
  diff /tmp/maihq7_expected.$$ /tmp/maihq7_actual.$$ || true
  rm -f /tmp/maihq7_expected.$$ /tmp/maihq7_actual.$$
  exit 1
fi
echo "exports match: $(printf '%s\n' "$actual" | wc -l) names"
