# Sourced by the deploy tests. listening_port LOG: waits (10 s at most) for a snail-score-server
# writing LOG to say where it listens, and prints the port; prints the log and returns 1 if it
# does not.
listening_port() {
  local port=""
  for _ in $(seq 100); do
    port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$1")
    if [ -n "$port" ]; then
      echo "$port"
      return 0
    fi
    sleep 0.1
  done
  cat "$1" >&2
  return 1
}
