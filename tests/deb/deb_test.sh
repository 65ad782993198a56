#!/bin/sh
# The Debian package as a user gets it: lintian finds no error in it; every
# file lies under /usr; its dependencies, from dpkg-shlibdeps, name the
# libraries the programs link; the copyright file and changelog stand
# beside the README; unpacked into a throwaway root (dpkg-deb -x), the
# installed tree is complete and its programs run headless from there
# (tests/install/check_installed.sh). Argument: the build tree that made
# it (its package/ folder holds the .deb).
set -eu
deb=$(ls -t "$1"/package/tolvane_*.deb 2>/dev/null | head -n 1)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "deb test: $*" >&2; exit 1; }
[ -n "$deb" ] || fail "no package in $1/package"
echo "deb test: $deb"

lintian --fail-on error "$deb" >"$scratch/lintian.txt" 2>&1 || { cat "$scratch/lintian.txt" >&2; fail "lintian found errors"; }
# Its warnings, if any, are shown (lintian's note on running as root is not).
grep -v "running with root privileges" "$scratch/lintian.txt" | sed 's/^/lintian: /' || true

dpkg-deb -c "$deb" | awk '{ print $6 }' >"$scratch/files.txt"
outside=$(grep -v -e '^\./$' -e '^\./usr/' "$scratch/files.txt" || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
for f in usr/share/doc/tolvane/copyright usr/share/doc/tolvane/changelog.gz usr/share/man/man1/tolvane.1.gz; do
    grep -qx "\./$f" "$scratch/files.txt" || fail "not in the package: $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libsdl2-2.0-0 libpng16-16 zlib1g; do
    echo "$depends" | grep -q "$library (>= " || fail "Depends lacks $library: $depends"
done

dpkg-deb -x "$deb" "$scratch/root"
"$(dirname "$0")/../install/check_installed.sh" "$scratch/root/usr"
echo "deb test: no lintian error; the unpacked programs ran"
