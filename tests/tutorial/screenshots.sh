#!/bin/sh
# Takes screenshots of four stretches of the tutorial at three window sizes: the start (the knob on
# green, the hand tapping), the charge (the button held), the hide (the falcon over the hidden
# snail) and the bonus (the hand on the pickup). The computer plays the loops before each, as
# `--autoplay --menus` does. Exits 77 (skipped) when no window can be drawn.
# Usage: screenshots.sh SNAILRACE OUTPUT_DIR DATA_DIR
set -u
game=$1 out=$2 data=$3
mkdir -p "$out"
status=0
for size in 1024x768 1280x720 1600x720; do
  w=${size%x*} h=${size#*x}
  for shot in start:275: charge:470:--autoplay hide:680:--autoplay bonus:970:--autoplay; do
    name=${shot%%:*} rest=${shot#*:}
    frames=${rest%%:*} play=${rest#*:}
    png="$out/tutorial-$name-$size.png"
    rm -rf "$png" "$data"
    mkdir -p "$data"
    # shellcheck disable=SC2086
    log=$("$game" --screenshot "$png" --frames "$frames" --width "$w" --height "$h" --screen 7 \
      ${play:+$play --menus} --data-dir "$data" 2>&1)
    if [ ! -s "$png" ]; then
      case "$log" in *"Cannot take a screenshot"*) echo "skipped: $log"; exit 77 ;; esac
      echo "FAIL tutorial $name at $size: $log"
      status=1
    else
      echo "ok   $png"
    fi
  done
done
exit $status
