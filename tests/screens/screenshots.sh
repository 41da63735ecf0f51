#!/bin/sh
# Takes a screenshot of screens 2, 3, 4 and 6 at three window sizes, with three profiles in the
# user file (a score and rank, none, another score), and one of screen 4's name panel open. Exits 77 (skipped) when no window can be drawn.
# Usage: screenshots.sh SNAILRACE SNAIL_SAVE OUTPUT_DIR DATA_DIR
set -u
. "$(dirname "$0")/../support/shoot.sh"
game=$1 save=$2 out=$3 data=$4
mkdir -p "$out" "$data"
rm -f "$data/savedUsers.gd" "$data"/*.json
"$save" add "$data/savedUsers.gd" ANNA 2 12500 12 >/dev/null || exit 1
"$save" add "$data/savedUsers.gd" BOB 4 0 >/dev/null || exit 1
"$save" add "$data/savedUsers.gd" SLIMY77 5 3200.5 431 >/dev/null || exit 1
status=0
for size in 1024x768 1280x720 1600x720; do
  w=${size%x*} h=${size#*x}
  for screen in 2 3 4 6; do
    shoot "screen $screen at $size" "$out/screen-$screen-$size.png" 30000 "$game" --frames 60 \
      --width "$w" --height "$h" --screen "$screen" --data-dir "$data" || status=1
  done
done
# The new profile screen with a colour picked on the strip and the name panel open over the dimmed
# card, a name being typed.
printf 'at 1.2 tap ColorDot3\nat 1.6 tap NameScreen\nat 2.3 tap BigNameScreen\nat 2.6 text "shelly"\n' \
  >"$data/name-panel.replay"
for size in 1024x768 1280x720 1600x720; do
  w=${size%x*} h=${size#*x}
  shoot "name panel at $size" "$out/screen-4-name-$size.png" 30000 "$game" --frames 200 \
    --replay "$data/name-panel.replay" --width "$w" --height "$h" --screen 4 --data-dir "$data" || status=1
done
exit $status
