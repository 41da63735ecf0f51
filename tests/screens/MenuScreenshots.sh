#!/bin/sh
# Takes screenshots of the menu screens at 4:3, 16:9 and 20:9 in one virtual display, for a person
# to open: menu-<screen>-<name>-<width>x<height>.png. A picture that compresses to almost nothing is
# a flat, empty screen, and fails.
# Usage: MenuScreenshots.sh SNAILRACE OUTPUT_DIR DATA_DIR
set -eu
game=$1 out=$2 data=$3
mkdir -p "$out"
# screen:frames:name — the splash mid-intro (letters falling, the snail running), home settled as
# a new player sees it (PLAY) and as one who passed the tutorial does (1 PLAYER, 2 PLAYERS). The
# tutorial takes its own (tests/tutorial).
shots="0:45:splash-title 0:80:splash-racer 1:60:home 1:60:home-players"
status=0
for size in 1024x768 1280x720 1600x720; do
  width=${size%x*} height=${size#*x}
  pids=""
  for shot in $shots; do
    screen=${shot%%:*} rest=${shot#*:}
    frames=${rest%%:*} name=${rest#*:}
    file="$out/menu-$screen-$name-$size.png"
    rm -rf "$data/$name-$size"
    if [ "$name" = home-players ]; then
      mkdir -p "$data/$name-$size"
      printf '{"music_volume": 1.0, "sfx_volume": 0.0, "tutorial_passed": 1}\n' >"$data/$name-$size/settings.json"
    fi
    rm -f "$file"
    mkdir -p "$data"
    "$game" --screen "$screen" --frames "$frames" --width "$width" --height "$height" --screenshot "$file" \
      --data-dir "$data/$name-$size" >"$data/$name-$size.log" 2>&1 &
    pids="$pids $!:$name-$size"
  done
  # A run that failed says why (its log's last lines).
  for entry in $pids; do
    wait "${entry%%:*}" && continue
    status=1
    echo "FAIL $game --screen ... for ${entry#*:}:"
    grep -v '^    #' "$data/${entry#*:}.log" | tail -8
  done
done
for file in "$out"/menu-*.png; do
  bytes=$(wc -c <"$file")
  if [ "$bytes" -lt 30000 ]; then
    echo "FAIL $file looks flat ($bytes bytes)"
    status=1
  else
    echo "ok   $file ($bytes bytes)"
  fi
done
exit $status
