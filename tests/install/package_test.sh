#!/bin/sh
# Makes the Debian package of a build with CPack and checks what it holds:
# the library with its soname links, the header pair, the pkg-config file,
# the CMake package, maimap, its man page, completion and data, all under
# /usr; and the package's name, version and dependencies.
# Usage: package_test.sh BUILD_DIR [sanitized]
set -eu
build=$1 sanitized=${2:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >/dev/null
deb=$(find "$scratch" -maxdepth 1 -name 'maihq7_*.deb' | head -n 1)
test -n "$deb"
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' | sort >"$scratch/contents"
status=0
for path in \
    /usr/bin/maimap \
    /usr/include/maihq7.h \
    /usr/include/maihq7_wintypes.h \
    /usr/include/maihq7_substitute.h \
    /usr/include/maihq7_desktop.h \
    /usr/include/maihq7_window_styles.h \
    /usr/lib/python3/dist-packages/maihq7/__init__.py \
    /usr/lib/python3/dist-packages/maihq7/_location.py \
    /usr/lib/libmaihq7.so \
    /usr/lib/libmaihq7.so.1 \
    /usr/lib/pkgconfig/maihq7.pc \
    /usr/lib/cmake/MAIHQ7/MAIHQ7Config.cmake \
    /usr/lib/cmake/MAIHQ7/MAIHQ7ConfigVersion.cmake \
    /usr/lib/cmake/MAIHQ7/MAIHQ7Targets.cmake \
    /usr/share/man/man1/maimap.1 \
    /usr/share/bash-completion/completions/maimap \
    /usr/share/maimap/maimap-json.schema.json \
    /usr/share/maimap/fonts.dat \
    /usr/share/maimap/fonts.tsv; do
    grep -qx "$path" "$scratch/contents" || { echo "missing from the package: $path"; status=1; }
done
# Nothing outside /usr, nothing of the build or the tests.
if grep -v '^/usr/' "$scratch/contents" | grep -v '^/$' | grep -q .; then
    echo "outside /usr:"; grep -v '^/usr/' "$scratch/contents" | grep -v '^/$'; status=1
fi
if grep -Eq 'test|gtest|\.a$|\.o$' "$scratch/contents"; then
    echo "build or test files in the package:"; grep -E 'test|gtest|\.a$|\.o$' "$scratch/contents"; status=1
fi
# What the package holds works where it is unpacked: a C program of the
# substitution library builds with its pkg-config file, and the Python
# module imports and maps with its library.  (A sanitized build's library
# runs only under its sanitizer runtime: its contents are checked alone.)
root=$scratch/root
if [ -z "$sanitized" ]; then
dpkg-deb -x "$deb" "$root"
# shellcheck disable=SC2046
PKG_CONFIG_PATH=$root/usr/lib/pkgconfig cc -std=c89 -Wall -Werror -o "$scratch/consumer" \
    "$(dirname "$0")/substitute_consumer.c" $(PKG_CONFIG_PATH=$root/usr/lib/pkgconfig pkg-config --cflags --libs maihq7) ||
    { echo "a C program does not build against the package"; status=1; }
LD_LIBRARY_PATH=$root/usr/lib XDG_CACHE_HOME=$scratch/cache "$scratch/consumer" >/dev/null ||
    { echo "a C program of the package does not run"; status=1; }
(cd "$scratch" && PYTHONPATH=$root/usr/lib/python3/dist-packages XDG_CACHE_HOME=$scratch/cache /usr/bin/python3 -c \
    'import maihq7; r, = maihq7.substitute(["DejaVu Sans"]); assert r.method == "available", r') ||
    { echo "the Python module of the package does not work"; status=1; }
fi
test "$(dpkg-deb -f "$deb" Package)" = maihq7 || { echo "wrong package name"; status=1; }
dpkg-deb -f "$deb" Version | grep -Eq '^[0-9]+\.[0-9]+\.[0-9]+' || { echo "no version"; status=1; }
dpkg-deb -f "$deb" Depends | grep -q libfontconfig1 || { echo "no dependency on fontconfig"; status=1; }
[ $status -eq 0 ] && echo "package test passed"
exit $status
