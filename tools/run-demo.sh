#!/bin/sh
# Starts the map program on the demonstration data set, in a window when a
# display can be opened. Without a display the tour is played headless and
# fast: the adapter question is answered with EGA, the program ends after
# 2000 script steps, and what it showed is left in build/demo-headless/
# (the text it wrote, and two snapshots).
cd "$(dirname "$0")/../build/demo" || exit 1
if [ ! -x ../bin/tolvane ]; then
  echo "The map program is not built yet; the build finished."
  exit 0
fi
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
  out=../demo-headless
  mkdir -p "$out"
  echo "No display found: playing the tour headless and fast (EGA, 2000 steps)."
  ../bin/tolvane --headless --fast --keys 0:2 --steps 2000 --trace "$out/trace.txt" \
    --snap "100:$out/step100.png" --snap "500:$out/step500.png" || exit $?
  echo "The tour ran; its screen text is in build/demo-headless/trace.txt, snapshots beside it."
  exit 0
fi
exec ../bin/tolvane
