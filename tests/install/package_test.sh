#!/bin/sh
# Makes the Debian packages of a build with CPack and checks them as the
# archive would take them: the four packages and what each holds, the
# dependencies between them and on the system, lintian (clean but for the
# overrides the packages carry, each written down with its reason), and an
# install of the four with dpkg into a scratch root (this machine's own
# packages untouched), from which maimap maps, a C program builds through
# pkg-config, and the Python module maps with the library it was packaged
# with.  A sanitized build's binaries run only under their sanitizer
# runtime: its packages are checked without lintian or the install.
# Usage: package_test.sh BUILD_DIR [sanitized]
set -eu
build=$1 sanitized=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; exit 1; }
lib=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)
status=0
fail() { echo "$*"; status=1; }
deb() { find "$scratch" -maxdepth 1 -name "$1_*.deb" | head -n 1; }

packages="libmaihq7-1 libmaihq7-dev maimap python3-maihq7"
for p in $packages; do
    test -n "$(deb "$p")" || { echo "no package $p"; exit 1; }
    dpkg-deb -c "$(deb "$p")" | awk '{ print $6 }' | sed 's|^\./|/|; s|/$||' | grep . | sort >"$scratch/$p.contents"
done
test "$(find "$scratch" -maxdepth 1 -name '*.deb' | wc -l)" -eq 4 || fail "other packages than the four:" "$scratch"/*.deb

# What each package holds, and where.
while read -r p path; do
    grep -qx "$path" "$scratch/$p.contents" || fail "$p does not hold $path"
done <<EOF
libmaihq7-1 $lib/libmaihq7.so.1
libmaihq7-1 $lib/maihq7/maihq7-documents.so
libmaihq7-1 $lib/maihq7/maihq7-sheets.so
libmaihq7-dev $lib/libmaihq7.so
libmaihq7-dev /usr/include/maihq7.h
libmaihq7-dev /usr/include/maihq7_wintypes.h
libmaihq7-dev /usr/include/maihq7_substitute.h
libmaihq7-dev /usr/include/maihq7_desktop.h
libmaihq7-dev /usr/include/maihq7_window_styles.h
libmaihq7-dev $lib/pkgconfig/maihq7.pc
libmaihq7-dev $lib/cmake/MAIHQ7/MAIHQ7Config.cmake
libmaihq7-dev $lib/cmake/MAIHQ7/MAIHQ7ConfigVersion.cmake
libmaihq7-dev $lib/cmake/MAIHQ7/MAIHQ7Targets.cmake
maimap /usr/bin/maimap
maimap /usr/share/man/man1/maimap.1.gz
maimap /usr/share/bash-completion/completions/maimap
maimap /usr/share/maimap/maimap-json.schema.json
maimap /usr/share/maimap/fonts.dat
maimap /usr/share/maimap/fonts.tsv
python3-maihq7 /usr/lib/python3/dist-packages/maihq7/__init__.py
python3-maihq7 /usr/lib/python3/dist-packages/maihq7/_library.py
python3-maihq7 /usr/lib/python3/dist-packages/maihq7/_location.py
EOF
grep -Eqx "$lib/libmaihq7\.so\.1\.[0-9]+\.[0-9]+" "$scratch/libmaihq7-1.contents" || fail "libmaihq7-1 holds no versioned library"
for p in $packages; do
    for doc in copyright changelog.Debian.gz; do
        grep -qx "/usr/share/doc/$p/$doc" "$scratch/$p.contents" || fail "$p has no /usr/share/doc/$p/$doc"
    done
    # Nothing outside /usr, nothing of the build or the tests; a shared
    # object only in the library's package.
    grep -v '^/usr' "$scratch/$p.contents" | grep -q . && fail "$p installs outside /usr:" "$(grep -v '^/usr' "$scratch/$p.contents")"
    grep -Eq 'test|gtest|\.a$|\.o$|__pycache__' "$scratch/$p.contents" && fail "$p holds build or test files"
    [ "$p" != libmaihq7-1 ] && grep -q '\.so\.' "$scratch/$p.contents" && fail "$p holds a shared object"
done
# Documentation is compressed as man and Debian keep it.
dpkg-deb -x "$(deb maimap)" "$scratch/maimap-files"
gzip -t "$scratch/maimap-files/usr/share/man/man1/maimap.1.gz" || fail "the man page is not gzip'd"
head -n 1 "$scratch/maimap-files/usr/share/doc/maimap/copyright" |
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
    fail "the copyright file is not in the machine-readable format"

# Versions and dependencies: the library's package is named for its soname
# and says so in its shlibs; the others depend on it at this version.
version=$(dpkg-deb -f "$(deb libmaihq7-1)" Version)
echo "$version" | grep -Eqx '[0-9]+\.[0-9]+\.[0-9]+-[0-9]+' || fail "not a Debian version: $version"
for p in $packages; do
    test "$(dpkg-deb -f "$(deb "$p")" Version)" = "$version" || fail "$p has another version"
done
depends() { dpkg-deb -f "$(deb "$1")" Depends; }
depends libmaihq7-dev | grep -qF "libmaihq7-1 (= $version)" || fail "libmaihq7-dev: $(depends libmaihq7-dev)"
depends python3-maihq7 | grep -qF "libmaihq7-1 (>= $version)" || fail "python3-maihq7: $(depends python3-maihq7)"
depends python3-maihq7 | grep -q 'python3' || fail "python3-maihq7 does not depend on python3"
# The libraries the documents are read and the sheets drawn with come in
# through dpkg-shlibdeps like fontconfig, from the modules in the library's
# package; maimap loads those modules, and ncurses for its dialogs.
for dep in libfontconfig1 'libpoppler[0-9]+' 'libzip[0-9]+' libxml2 'libcairo2'; do
    depends libmaihq7-1 | grep -Eq "(^|, )$dep \(>= " || fail "libmaihq7-1: no versioned dependency on $dep: $(depends libmaihq7-1)"
done
depends maimap | grep -Eq "(^|, )libfontconfig1 \(>= " || fail "maimap: no versioned dependency on libfontconfig1: $(depends maimap)"
depends maimap | grep -qF "libmaihq7-1 (= $version)" || fail "maimap does not depend on its modules' package: $(depends maimap)"
depends maimap | grep -Eq '(^|, )libncurses[0-9]+($|,)' || fail "maimap does not depend on ncurses: $(depends maimap)"
test "$(dpkg-deb -f "$(deb python3-maihq7)" Architecture)" = all || fail "python3-maihq7 is not Architecture: all"
dpkg-deb -e "$(deb libmaihq7-1)" "$scratch/control"
grep -qx 'libmaihq7 1 libmaihq7-1 (>= [0-9.-]*)' "$scratch/control/shlibs" || fail "libmaihq7-1 has no shlibs entry"
grep -qx 'activate-noawait ldconfig' "$scratch/control/triggers" || fail "libmaihq7-1 does not refresh the loader's cache"

# Every lintian override carries its reason: a comment above each tag.
for p in $packages; do
    dpkg-deb -x "$(deb "$p")" "$scratch/files-$p"
    overrides=$scratch/files-$p/usr/share/lintian/overrides/$p
    [ -e "$overrides" ] || continue
    awk '/^#/ { reason = 1; next } /^$/ { reason = 0; next } !reason { print; bad = 1 } END { exit bad }' \
        "$overrides" >/dev/null || fail "$p overrides a lintian tag without its reason"
done

if [ -z "$sanitized" ]; then
    lintian --fail-on error,warning "$scratch"/*.deb >"$scratch/lintian.log" 2>&1 ||
        fail "lintian: $(grep -v 'not recommended' "$scratch/lintian.log")"

    # A scratch root whose dpkg database knows this machine's installed
    # packages, so that the dependencies on them are met as here and those
    # among the four are checked for real.  The packages' maintainer
    # scripts do nothing; they run outside the root, which has no shell.
    new_root() {
        mkdir -p "$1/var/lib/dpkg/info" "$1/var/lib/dpkg/updates" "$1/var/lib/dpkg/triggers"
        cp /var/lib/dpkg/status "$1/var/lib/dpkg/status"
        : >"$1/var/lib/dpkg/available"
    }
    install_into() {
        root=$1; shift
        dpkg --root="$root" --force-script-chrootless -i "$@" >>"$scratch/dpkg.log" 2>&1
    }
    new_root "$scratch/alone"
    install_into "$scratch/alone" "$(deb libmaihq7-dev)" && fail "libmaihq7-dev installs without libmaihq7-1"
    root=$scratch/root
    new_root "$root"
    install_into "$root" "$scratch"/*.deb || fail "the four packages do not install together: $(grep -v 'files list file' "$scratch/dpkg.log")"
    for p in $packages; do
        dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}\n' "$p" | grep -qx 'install ok installed' ||
            fail "$p is not installed in the scratch root"
    done

    export XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" XDG_DATA_HOME="$scratch/data"
    "$root/usr/bin/maimap" map Helvetica >"$scratch/map.out" 2>&1 && grep -q '^Helvetica  ' "$scratch/map.out" ||
        fail "maimap map Helvetica from the packages: $(cat "$scratch/map.out")"
    printf '<svg xmlns="http://www.w3.org/2000/svg"><text font-family="Helvetica">x</text></svg>\n' >"$scratch/fonts.svg"
    "$root/usr/bin/maimap" map --sheet "$scratch/sheet.svg" --document "$scratch/fonts.svg" >"$scratch/doc.out" 2>&1 &&
        grep -q 'Helvetica' "$scratch/doc.out" && grep -q '<svg' "$scratch/sheet.svg" ||
        fail "maimap from the packages does not load its modules: $(cat "$scratch/doc.out")"
    "$root/usr/bin/maimap" --version | head -n 1 | grep -qx "maimap (MAIHQ7) ${version%-*}" || fail "maimap --version"
    pc=$root$lib/pkgconfig
    # shellcheck disable=SC2046
    cc -std=c89 -Wall -Werror -o "$scratch/consumer" "$here/substitute_consumer.c" \
        $(PKG_CONFIG_PATH=$pc pkg-config --cflags --libs maihq7) || fail "a C program does not build against the packages"
    LD_LIBRARY_PATH=$root$lib "$scratch/consumer" | grep -q 'DejaVu Sans -> DejaVu Sans (available)' ||
        fail "a C program of the packages does not run"
    # The module loads the packaged library, which finds maimap's shipped
    # database from the multiarch folder.
    (cd "$scratch" && PYTHONPATH=$root/usr/lib/python3/dist-packages /usr/bin/python3 -c '
import sys, maihq7
assert maihq7._library.lib._name.startswith(sys.argv[1]), maihq7._library.lib._name
r, = maihq7.substitute(["Gill Sans"])
assert r.requested_source.startswith("shipped database"), r.requested_source' "$root") ||
        fail "the Python module of the packages does not work"
fi
[ $status -eq 0 ] && echo "package test passed"
exit $status
