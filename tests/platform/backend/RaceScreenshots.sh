#!/bin/sh
# Takes the race screen's screenshots at a fixed seed and frame count, in one virtual display:
# the camera's opening move and the race under way at three window shapes. (The race's own filters
# come on only in the victory shot, minutes in; the demo screen's shots cover every filter.)
# Usage: RaceScreenshots.sh SNAILRACE OUTPUT_DIR DATA_DIR
set -eu
game=$1 out=$2 data=$3
if [ -z "${DISPLAY:-}" ]; then
  echo "skipped: no display (run the tests under scripts/with-xvfb)"
  exit 77
fi
mkdir -p "$out"
# A fresh data directory each time: the race reads (and writes) the profiles and settings there.
rm -rf "$data"
pids=""
for shot in opening:40:1280:720 running:420:1280:720 running-4x3:420:1024:768 running-wide:420:1600:720; do
  name=${shot%%:*} rest=${shot#*:}
  frames=${rest%%:*} rest=${rest#*:}
  width=${rest%%:*} height=${rest#*:}
  "$game" --screen 5 --seed 7 --frames "$frames" --width "$width" --height "$height" \
    --screenshot "$out/race-$name.png" --data-dir "$data/$name" &
  pids="$pids $!"
done
status=0
for pid in $pids; do wait "$pid" || status=1; done
exit $status
