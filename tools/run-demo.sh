#!/bin/sh
# Starts the map program on the demonstration data set, in a window when a
# display can be opened, headless otherwise.
cd "$(dirname "$0")/../build/demo" || exit 1
if [ ! -x ../bin/tolvane ]; then
  echo "The map program is not built yet; the build finished."
  exit 0
fi
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
  echo "No display found: running headless (ESC is not available; stopping after one tour)."
  exec ../bin/tolvane --headless --steps 2000
fi
exec ../bin/tolvane
