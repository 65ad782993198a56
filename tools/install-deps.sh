#!/bin/sh
# Installs the Debian packages the build and the tests need, when missing:
# through apt-get as root, or with sudo (asking for the password when run
# from a terminal); otherwise prints the command to run and stops.
set -e
# libosmium2-dev and the libraries after it read OpenStreetMap extracts for
# tools/osm_import; python-osmnx-doc holds a small real extract (West Oakland)
# that its tests and the README's picture use. libboost-graph-dev and
# libcairo2-dev are yardsticks of the benchmarks only (routino, which
# bench/routino_compare.sh runs, is left to that script).
# desktop-file-utils and man-db check what make install puts down (the
# desktop entries, the man pages);
# dpkg-dev (dpkg-shlibdeps), file and lintian make and check the package of
# make deb. clang-tidy and clang-format check the names and the layout of
# the sources. emscripten compiles the web edition (make web); chromium runs
# its browser tests, driven by the npm package of web/package.json (npm
# comes with Node.js; Debian's npm is taken only where there is none).
PACKAGES="cmake make g++ pkg-config clang clang-tidy clang-format libclang-rt-14-dev libsdl2-dev libpng-dev \
libosmium2-dev libprotozero-dev libbz2-dev zlib1g-dev libexpat1-dev python-osmnx-doc \
libgtest-dev libgmock-dev libbenchmark-dev libboost-graph-dev libcairo2-dev libx11-dev xvfb xauth netpbm \
desktop-file-utils man-db dpkg-dev file lintian emscripten chromium"
command -v npm >/dev/null 2>&1 || PACKAGES="$PACKAGES npm"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" = 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
  SUDO="sudo"
else
  echo "These packages are missing and neither root nor sudo is available. As root, run:"
  echo "  apt-get update && apt-get install -y$missing"
  exit 1
fi
APT="$SUDO env DEBIAN_FRONTEND=noninteractive apt-get"
# A fresh machine may have no package lists yet: update once and try again.
$APT install -y $missing || { $APT update && $APT install -y $missing; } || {
  echo "The packages could not be installed. As root, run:"
  echo "  apt-get update && apt-get install -y$missing"
  exit 1
}
