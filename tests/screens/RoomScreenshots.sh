#!/bin/sh
# Takes screenshots of the two-phone room at three window sizes: the HOST/JOIN choice, HOST with its
# code and QR code (from the game's own local score server), JOIN with two letters typed, and the
# room's versus screen with a profile. The QR code of each HOST picture must read back, with
# zbarimg, as the page's address of the code shown. Exits 77 (skipped) when no window can be drawn.
# Usage: RoomScreenshots.sh SNAILRACE SNAIL_SAVE OUTPUT_DIR DATA_DIR
set -u
. "$(dirname "$0")/../support/shoot.sh"
game=$1 save=$2 out=$3 data=$4
mkdir -p "$out" "$data"
rm -rf "$data"/*
"$save" add "$data/savedUsers.gd" ANNA 2 12500 12 >/dev/null || exit 1
printf 'at 0.8 tap HostButton\n' >"$data/host.replay"
printf 'at 0.8 tap JoinButton\nat 1.2 text "ac"\n' >"$data/join.replay"
status=0
for size in 1024x768 1280x720 1600x720; do
  w=${size%x*} h=${size#*x}
  run="$game --width $w --height $h --data-dir $data"
  shoot "room at $size" "$out/room-choice-$size.png" 30000 $run --frames 60 --screen 8 || status=1
  shoot "room HOST at $size" "$out/room-host-$size.png" 30000 $run --frames 240 --screen 8 --local-score-server \
    --replay "$data/host.replay" || status=1
  shoot "room JOIN at $size" "$out/room-join-$size.png" 30000 $run --frames 120 --screen 8 \
    --replay "$data/join.replay" || status=1
  shoot "room versus at $size" "$out/room-versus-$size.png" 30000 $run --frames 60 --screen 9 || status=1
  if command -v zbarimg >/dev/null; then
    read=$(zbarimg -q --raw "$out/room-host-$size.png" 2>/dev/null)
    case "$read" in
      http://127.0.0.1:*/\?room=[ACDEFHJKMNPRTWXY][ACDEFHJKMNPRTWXY][ACDEFHJKMNPRTWXY][ACDEFHJKMNPRTWXY])
        echo "ok   the QR code at $size reads $read" ;;
      *) echo "FAIL the QR code at $size reads \"$read\""; status=1 ;;
    esac
  else
    echo "zbarimg is not installed (zbar-tools; scripts/bootstrap): the QR codes are not read"
  fi
done
exit $status
