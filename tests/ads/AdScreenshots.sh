#!/bin/sh
# Takes screenshots of the house ad over the one-player versus screen at 4:3, 16:9 and 20:9, before
# its close button comes (ad-waiting-<size>.png) and after (ad-<size>.png), for a person to open.
# A picture that compresses to almost nothing is a flat, empty screen, and fails. Exits 77 (skipped)
# when no window can be drawn.
# Usage: AdScreenshots.sh SNAILRACE OUTPUT_DIR DATA_DIR
set -u
game=$1 out=$2 data=$3
mkdir -p "$out"
status=0
for size in 1024x768 1280x720 1600x720; do
  w=${size%x*} h=${size#*x}
  for shot in 60:ad-waiting 240:ad; do
    frames=${shot%%:*} name=${shot#*:}
    png="$out/$name-$size.png"
    rm -rf "$png" "$data/$name-$size"
    log=$("$game" --screenshot "$png" --frames "$frames" --width "$w" --height "$h" --screen 3 --show-ad \
      --data-dir "$data/$name-$size" 2>&1)
    if [ ! -s "$png" ]; then
      case "$log" in *"Cannot take a screenshot"*) echo "skipped: $log"; exit 77 ;; esac
      echo "FAIL $name at $size: $log"
      status=1
    elif [ "$(wc -c <"$png")" -lt 30000 ]; then
      echo "FAIL $png looks flat"
      status=1
    else
      echo "ok   $png"
    fi
  done
done
exit $status
