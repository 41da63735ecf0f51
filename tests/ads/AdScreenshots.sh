#!/bin/sh
# Takes screenshots of the house ad over the one-player versus screen at 4:3, 16:9 and 20:9, before
# its close button comes (ad-waiting-<size>.png) and after (ad-<size>.png), for a person to open.
# A picture that compresses to almost nothing is a flat, empty screen, and fails. Exits 77 (skipped)
# when no window can be drawn.
# Usage: AdScreenshots.sh SNAILRACE OUTPUT_DIR DATA_DIR
set -u
. "$(dirname "$0")/../support/shoot.sh"
game=$1 out=$2 data=$3
mkdir -p "$out"
status=0
for size in 1024x768 1280x720 1600x720; do
  w=${size%x*} h=${size#*x}
  for shot in 60:ad-waiting 240:ad; do
    frames=${shot%%:*} name=${shot#*:}
    rm -rf "$data/$name-$size"
    shoot "$name at $size" "$out/$name-$size.png" 30000 "$game" --frames "$frames" --width "$w" \
      --height "$h" --screen 3 --show-ad --data-dir "$data/$name-$size" || status=1
  done
done
exit $status
