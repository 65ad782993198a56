#!/bin/sh
# Starts the map program on the demonstration data set, in a window when a
# display can be opened, headless otherwise (then it leaves a few snapshots
# of the tour at the 4:3 shape of the screen, and a contact sheet of them).
cd "$(dirname "$0")/../build/demo" || exit 1
if [ ! -x ../bin/tolvane ]; then
  echo "The map program is not built yet; the build finished."
  exit 0
fi
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
  shots=../tour-snapshots
  mkdir -p "$shots"
  rm -f "$shots"/*.png
  echo "No display found: playing 2000 script steps headless on EGA; every text written goes to build/demo/tour-trace.txt."
  snaps=""
  names=""
  for step in 20 112 205 330 420 760 884 1098; do
    snaps="$snaps --snap $step:$shots/tour-$step.png"
    names="$names $shots/tour-$step.png"
  done
  # shellcheck disable=SC2086
  ../bin/tolvane --headless --fast --keys 0:2 --steps 2000 --trace tour-trace.txt $snaps || exit $?
  # shellcheck disable=SC2086
  ../bin/contact_sheet "$shots/contact-sheet.png" $names || exit $?
  echo "Snapshots of the tour at 4:3: build/tour-snapshots/tour-STEP-4x3.png; all of them: build/tour-snapshots/contact-sheet.png"
  exit 0
fi
exec ../bin/tolvane
