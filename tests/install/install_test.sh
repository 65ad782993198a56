#!/bin/sh
# make install with DESTDIR into a temporary folder, then the installed tree
# is checked and its programs run from there (check_installed.sh).
# Argument: the build tree.
set -eu
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr/local >"$stage/install.log" ||
    { echo "install test: cmake --install failed" >&2; exit 1; }
"$(dirname "$0")/check_installed.sh" "$stage/usr/local"
