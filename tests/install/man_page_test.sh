#!/bin/sh
# The generated man page, as man shows it, names every command and every
# option that maimap's help names, the program's and each command's.
# Usage: man_page_test.sh MAIMAP MAN_PAGE
set -eu
maimap=$1 page=$2
shown=$(MANWIDTH=100 MANPAGER=cat man -l "$page" 2>/dev/null | col -b)
help=$("$maimap" --help)
commands=$(printf '%s\n' "$help" | sed -n '/^commands:/,/^$/s/^  \([a-z]\+\) .*/\1/p')
test -n "$commands"
status=0
for command in $commands; do
    printf '%s\n' "$shown" | grep -q "^   $command\$" || { echo "no section for: $command"; status=1; }
    help="$help
$("$maimap" help "$command")"
done
for option in $(printf '%s\n' "$help" | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    printf '%s\n' "$shown" | grep -q -- "$option" || { echo "option not in the man page: $option"; status=1; }
done
[ $status -eq 0 ] && echo "man page test passed"
exit $status
