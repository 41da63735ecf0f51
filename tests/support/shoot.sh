# What the screenshot scripts share. Source it, then for each picture:
#   shoot LABEL PNG MIN_BYTES GAME ARGS...
# runs GAME ARGS... --screenshot PNG and prints "ok   PNG" or "FAIL LABEL: why", returning 1 on a
# failure. A picture under MIN_BYTES compresses to almost nothing: a flat, empty screen. When no
# window can be drawn at all, the whole script exits 77 (skipped).
shoot() {
  label=$1 png=$2 min_bytes=$3
  shift 3
  rm -f "$png"
  log=$("$@" --screenshot "$png" 2>&1)
  if [ ! -s "$png" ]; then
    case "$log" in *"Cannot take a screenshot"*) echo "skipped: $log"; exit 77 ;; esac
    echo "FAIL $label: $log"
    return 1
  fi
  bytes=$(wc -c <"$png")
  if [ "$bytes" -lt "$min_bytes" ]; then
    echo "FAIL $label: $png looks flat ($bytes bytes)"
    return 1
  fi
  echo "ok   $png"
}
