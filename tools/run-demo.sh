#!/bin/sh
# Starts the map program on the demonstration data set, in a window when a
# display can be opened, headless otherwise.
cd "$(dirname "$0")/../build/demo" || exit 1
if [ ! -x ../bin/tolvane ]; then
  echo "The map program is not built yet; the build finished."
  exit 0
fi
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
  echo "No display found: playing 2000 script steps headless on EGA; every text written goes to build/demo/tour-trace.txt."
  exec ../bin/tolvane --headless --fast --keys 0:2 --steps 2000 --trace tour-trace.txt
fi
exec ../bin/tolvane
