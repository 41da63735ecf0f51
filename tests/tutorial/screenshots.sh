#!/bin/sh
# Takes screenshots of five stretches of the tutorial at three window sizes: the start (the knob on
# green, the hand tapping), the charge (the button held), the hide (the falcon over the hidden
# snail), the bonus (the hand on the pickup) and the end ("WELL DONE!" over the finish). The computer plays the loops before each, as
# `--autoplay --menus` does. Exits 77 (skipped) when no window can be drawn.
# Usage: screenshots.sh SNAILRACE OUTPUT_DIR DATA_DIR
set -u
. "$(dirname "$0")/../support/shoot.sh"
game=$1 out=$2 data=$3
mkdir -p "$out"
# One window size per process at a time, the three sizes side by side: a shot plays up to sixteen
# seconds of the tutorial in a software window.
shots_at() {
  size=$1 w=${1%x*} h=${1#*x} dir="$data/$1" failed=0
  for shot in start:275: charge:470:--autoplay hide:680:--autoplay bonus:970:--autoplay end:1080:--autoplay; do
    name=${shot%%:*} rest=${shot#*:}
    frames=${rest%%:*} play=${rest#*:}
    rm -rf "$dir"
    mkdir -p "$dir"
    # shellcheck disable=SC2086
    shoot "tutorial $name at $size" "$out/tutorial-$name-$size.png" 30000 "$game" --frames "$frames" \
      --width "$w" --height "$h" --screen 7 ${play:+$play --menus} --data-dir "$dir" || failed=1
  done
  return $failed
}
pids=""
for size in 1024x768 1280x720 1600x720; do
  shots_at "$size" &
  pids="$pids $!"
done
status=0
for pid in $pids; do
  wait "$pid"
  code=$?
  if [ $code -eq 77 ]; then status=77; elif [ $code -ne 0 ] && [ $status -ne 77 ]; then status=1; fi
done
exit $status
