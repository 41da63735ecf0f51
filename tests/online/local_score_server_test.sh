#!/bin/sh
# The game started with --local-score-server runs its own score server and stops it at exit.
set -eu
game=$1
data=$2
rm -rf "$data"
log=$("$game" --headless --local-score-server --frames 30 --data-dir "$data" 2>&1)
line=$(printf '%s\n' "$log" | grep 'Started the local score server (process ') || {
  printf 'no start line in:\n%s\n' "$log"
  exit 1
}
pid=$(printf '%s\n' "$line" | sed 's/.*(process \([0-9]*\), port \([0-9]*\).*/\1/')
port=$(printf '%s\n' "$line" | sed 's/.*(process \([0-9]*\), port \([0-9]*\).*/\2/')
test -s "$data/score-server/secret" || { echo "no secret in $data/score-server"; exit 1; }
grep -q "listening on 127.0.0.1:$port" "$data/score-server/server.log"
if kill -0 "$pid" 2>/dev/null; then
  echo "the score server $pid still runs after the game ended"
  exit 1
fi
grep -q stopped "$data/score-server/server.log" || { echo "the score server did not stop cleanly"; cat "$data/score-server/server.log"; exit 1; }
# A second run keeps the first run's secret.
secret=$(cat "$data/score-server/secret")
"$game" --headless --local-score-server --frames 5 --data-dir "$data" >/dev/null 2>&1
test "$secret" = "$(cat "$data/score-server/secret")"
# Without the option a headless run starts no server.
"$game" --headless --frames 5 --data-dir "$data" 2>&1 | grep -q 'local score server' && { echo "started without the option"; exit 1; }
exit 0
