#!/bin/sh
# Installs a build into a temporary prefix and builds and runs two small C
# programs against the install (the exports, the substitution library),
# once through pkg-config and once through find_package; imports the
# Python module from the prefix; then checks the installed files of maimap.
# Usage: install_test.sh BUILD_DIR C_COMPILER [EXTRA_C_FLAGS]
set -eu
build=$1 cc=$2 flags=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
libdir=$(dirname "$(find "$prefix" -name libmaihq7.so | head -n 1)")
export LD_LIBRARY_PATH="$libdir"

# The soname carries the major version.
objdump -p "$libdir/libmaihq7.so" | grep -q 'SONAME *libmaihq7\.so\.1$'

# pkg-config
export PKG_CONFIG_PATH="$libdir/pkgconfig"
# shellcheck disable=SC2046,SC2086
"$cc" $flags -std=c11 -Wall -Werror -o "$scratch/by-pkg-config" "$here/consumer.c" $(pkg-config --cflags --libs maihq7)
"$scratch/by-pkg-config" | grep -q 'consumer sans -> Consumer Sans'
# shellcheck disable=SC2046,SC2086
"$cc" $flags -std=c89 -Wall -Werror -o "$scratch/substitute-by-pkg-config" "$here/substitute_consumer.c" \
    $(pkg-config --cflags --libs maihq7)
XDG_CACHE_HOME=$scratch/cache "$scratch/substitute-by-pkg-config" | grep -q 'DejaVu Sans -> DejaVu Sans (available)'

# find_package
cmake -S "$here" -B "$scratch/consumer" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_COMPILER="$cc" \
      -DCMAKE_C_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$scratch/consumer" >/dev/null
"$scratch/consumer/consumer" | grep -q 'consumer sans -> Consumer Sans'
XDG_CACHE_HOME=$scratch/cache "$scratch/consumer/substitute_consumer" | grep -q 'DejaVu Sans -> DejaVu Sans (available)'

# The Python module finds the library it was installed with, without help.
# (A sanitized library needs its runtime loaded first into the interpreter.)
preload=""
[ -n "$flags" ] && preload=$("$cc" -print-file-name=libasan.so)
(unset LD_LIBRARY_PATH; cd "$scratch" && LD_PRELOAD=$preload ASAN_OPTIONS=detect_leaks=0 PYTHONPATH="$prefix/lib/python3/dist-packages" /usr/bin/python3 -c \
    'import maihq7, sys; sys.exit(maihq7.__version__ == "" or not maihq7._library.lib._name.startswith(sys.argv[1]))' \
    "$prefix")

# maimap, its man page, completion and schema
# One version: the package's, which the soname and pkg-config carry too.
version=$(pkg-config --modversion maihq7)
"$prefix/bin/maimap" --version | grep -qx "maimap (MAIHQ7) $version"
test -e "$libdir/libmaihq7.so.$version"
# The installed maimap finds the font database installed beside it.
XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache XDG_DATA_HOME=$scratch/data \
    "$prefix/bin/maimap" panose "Gill Sans" | grep -q 'source *shipped database'
# and the modules it loads on demand: the document readers, the sheets.
printf '<svg xmlns="http://www.w3.org/2000/svg"><text font-family="Helvetica">x</text></svg>\n' >"$scratch/fonts.svg"
XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache XDG_DATA_HOME=$scratch/data \
    "$prefix/bin/maimap" map --sheet "$scratch/sheet.svg" --document "$scratch/fonts.svg" | grep -q 'Helvetica'
grep -q '<svg' "$scratch/sheet.svg"
gzip -t "$prefix/share/man/man1/maimap.1.gz"
# The packages' own documents stay out of a plain install.
test ! -e "$prefix/share/doc" && test ! -e "$prefix/share/lintian"
test -s "$prefix/share/bash-completion/completions/maimap"
# The completion offers a verb's own options and the keys of 'prefs set'.
complete_words() {
    PATH="$prefix/bin:$PATH" bash -c '. "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _maimap
        echo "${COMPREPLY[*]}"' complete "$prefix/share/bash-completion/completions/maimap" "$@"
}
complete_words maimap exceptions add -- | grep -q -- '--system-default'
if complete_words maimap exceptions list -- | grep -q -- '--system-default'; then
    echo "completion offers another verb's option" >&2; exit 1
fi
complete_words maimap prefs set t | grep -q 'tolerance='
# Every option of a command, those whose help runs over several lines too.
for option in --from --available --no-cache --suggest --explain --db --json --review; do
    complete_words maimap map -- | grep -qw -- "$option" || { echo "completion misses map $option" >&2; exit 1; }
done
# --json goes with the verbs that print.
complete_words maimap exceptions list -- | grep -q -- '--json'
if complete_words maimap exceptions add -- | grep -q -- '--json'; then
    echo "completion offers --json to a verb that prints nothing" >&2; exit 1
fi
python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$prefix/share/maimap/maimap-json.schema.json"
echo "install test passed"
