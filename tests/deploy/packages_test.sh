#!/usr/bin/env bash
# The Debian packages as a user and an operator meet them: installs build/package/*.deb with dpkg,
# runs the game from the PATH, validates the desktop entry, the AppStream data and the systemd unit
# (with whichever of the validators is installed), starts the installed server by its unit's own
# command line and asks it for its health, metrics, page and scores, then removes both packages.
# Usage: packages_test.sh PACKAGE_DIR. Skips (exit 77) with one line when the packages are not built
# (./scripts/package) or the test cannot install them (not root).
set -euo pipefail
. "$(dirname "$0")/server_port.sh"
dir="$1"
game_deb=$(ls "$dir"/snailrace_*.deb 2>/dev/null | head -1 || true)
server_deb=$(ls "$dir"/snail-score-server_*.deb 2>/dev/null | head -1 || true)
if [ -z "$game_deb" ] || [ -z "$server_deb" ]; then
  echo "packages test skipped: no .deb files in $dir (run ./scripts/package)"
  exit 77
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "packages test skipped: installing packages needs root"
  exit 77
fi

# One installer at a time on this machine, whichever checkout runs the test.
exec 9>/tmp/snailrace-packages-test.lock
flock 9

work=$(mktemp -d)
installed_before=$(dpkg-query -W -f='${Package} ${Status}\n' snailrace snail-score-server 2>/dev/null |
                   grep -c "install ok installed" || true)
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
  # Packages that were here before the test stay, at this build's version.
  if [ "$installed_before" = "0" ]; then dpkg --purge snailrace snail-score-server >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

dpkg -i "$game_deb" "$server_deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i"; }

# A user's PATH (Debian's login PATH holds /usr/games).
as_user() { env PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games HOME="$work/home" "$@"; }
[ "$(as_user sh -c 'command -v snailrace')" = /usr/games/snailrace ] || fail "snailrace is not on the PATH in /usr/games"
as_user SDL_AUDIODRIVER=dummy snailrace --headless --frames 60 >"$work/game.log" 2>&1 ||
  { cat "$work/game.log"; fail "snailrace --headless --frames 60"; }
echo "ok: snailrace --headless --frames 60 from the PATH"
as_user snail-save check "$work/none.gd" >/dev/null 2>&1 && fail "snail-save check of a missing file succeeded"
for size in 32 48 64 128 256 512; do
  [ -s "/usr/share/icons/hicolor/${size}x${size}/apps/org.snailrace.snailrace.png" ] || fail "no ${size}px icon"
done
for page in man6/snailrace.6.gz man6/snail-save.6.gz man8/snail-score-server.8.gz; do
  zcat "/usr/share/man/$page" | grep -q '^\.SH' || fail "man page $page"
done
[ -f /usr/share/snail-score-server/web/index.html ] || fail "no web page in /usr/share/snail-score-server/web"

desktop=/usr/share/applications/org.snailrace.snailrace.desktop
metainfo=/usr/share/metainfo/org.snailrace.snailrace.metainfo.xml
unit=/lib/systemd/system/snail-score-server.service
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
  echo "ok: desktop-file-validate"
else
  echo "desktop-file-validate not installed: the desktop entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli validate"
  echo "ok: appstreamcli validate"
else
  echo "appstreamcli not installed: the AppStream data is not validated"
fi
if command -v systemd-analyze >/dev/null; then
  # Offline: no running systemd is needed to read the unit and find its programs.
  systemd-analyze verify --man=no "$unit" >"$work/verify.log" 2>&1 || { cat "$work/verify.log"; fail "systemd-analyze verify"; }
  echo "ok: systemd-analyze verify"
else
  echo "systemd-analyze not installed: the unit is not verified"
fi

# The unit's command line, with $VARIABLES from its EnvironmentFile split on spaces as systemd
# does; then a state directory of the test's and a free port, so nothing here is left behind.
environment_file=$(sed -n 's/^EnvironmentFile=-\?//p' "$unit")
exec_start=$(sed -n 's/^ExecStart=//p' "$unit")
set -a
# shellcheck disable=SC1090
. "$environment_file"
set +a
read -ra command <<<"$(eval "printf '%s' \"$exec_start\"")"
[ "${command[0]}" = /usr/bin/snail-score-server ] || fail "the unit starts ${command[0]}"
"${command[0]}" --version | grep -qx "snail-score-server [0-9.]*" || fail "snail-score-server --version"
"${command[@]}" --data-dir "$work/state" --port 0 2>"$work/server.log" &
server_pid=$!
port=$(listening_port "$work/server.log") || fail "the installed server did not start"
base="http://127.0.0.1:$port"
curl -fsS "$base/healthz" | grep -qx ok || fail "/healthz"
curl -fsS "$base/metrics" | grep -q '^snail_open_connections ' || fail "/metrics"
curl -fsS "$base/" | grep -qi '<html' || fail "the page at /"
curl -fsS "$base/TopScores.php?nrentries=6" >/dev/null || fail "TopScores.php"
[ -s "$work/state/secret" ] || fail "the server made no secret in its state directory"
echo "ok: the installed server answers on port $port with the unit's command line"
kill "$server_pid"
wait "$server_pid" || true
server_pid=""

if [ "$installed_before" = "0" ]; then
  dpkg --purge snailrace snail-score-server >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg --purge"; }
  [ ! -e /usr/games/snailrace ] && [ ! -e /usr/bin/snail-score-server ] && [ ! -e "$unit" ] ||
    fail "files are left after dpkg --purge"
  echo "ok: both packages removed"
fi
echo "1 passed, 0 failed"
