#!/bin/sh
# Takes the demo screen's six screenshots (one per filter phase) in one virtual display:
#   demo-none, demo-greyscale, demo-vignette, demo-bloom, demo-lensflares, demo-all.
# Usage: DemoScreenshots.sh SNAILRACE OUTPUT_DIR DATA_DIR
set -eu
game=$1 out=$2 data=$3
if [ -z "${DISPLAY:-}" ]; then
  echo "skipped: no display (run the tests under scripts/with-xvfb)"
  exit 77
fi
mkdir -p "$out"
pids=""
for shot in none:20 greyscale:50 vignette:80 bloom:110 lensflares:140 all:170; do
  name=${shot%%:*} frames=${shot#*:}
  "$game" --screen 99 --frames "$frames" --screenshot "$out/demo-$name.png" --data-dir "$data/$name" &
  pids="$pids $!"
done
status=0
for pid in $pids; do wait "$pid" || status=1; done
# The one a person opens first: everything on.
cp "$out/demo-all.png" "$out/demo.png"
exit $status
