#!/bin/sh
# The generated man page, as man shows it, names every command and every
# option that maimap's help names, the program's and each command's, and
# has the sections a reader looks for.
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
for section in NAME SYNOPSIS DESCRIPTION EXAMPLES ENVIRONMENT FILES "EXIT STATUS" "SEE ALSO"; do
    printf '%s\n' "$shown" | grep -q "^$section\$" || { echo "no section: $section"; status=1; }
done
for variable in XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME FONTCONFIG_FILE; do
    printf '%s\n' "$shown" | grep -q "^ *$variable\$" || { echo "environment variable not described: $variable"; status=1; }
done
[ $status -eq 0 ] && echo "man page test passed"
exit $status
