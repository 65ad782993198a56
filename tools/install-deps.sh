#!/bin/sh
# Installs the Debian packages the build and the tests need, when missing:
# through apt-get as root, or with sudo; otherwise prints the command.
set -e
PACKAGES="cmake make g++ pkg-config clang libclang-rt-14-dev libsdl2-dev libpng-dev \
libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev libx11-dev xvfb xauth netpbm"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" = 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  SUDO="sudo"
else
  echo "These packages are missing. Install them with:"
  echo "  sudo apt-get install -y$missing"
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get install -y $missing || { $SUDO apt-get update && $SUDO apt-get install -y $missing; }
