#!/usr/bin/env bash
# The page behind a real nginx: Debian's nginx with deploy/nginx/snailrace.conf (its ports, paths
# and certificate swapped for this test's: a throw-away certificate for 127.0.0.1) in front of the
# built server, and nginx_test.mjs driving Chromium over HTTPS with HTTP/2 against a page built
# with the server's upload secret (in BUILD_DIR/deploy/web, the browser build's preset in a folder
# of its own). Usage: nginx_test.sh SERVER_BINARY BUILD_DIR. Skips (exit 77) with one line when
# nginx, openssl, Chromium, node, emscripten or the page of build-web/ is missing.
set -euo pipefail
. "$(dirname "$0")/server_port.sh"
root="$(cd "$(dirname "$0")/../.." && pwd)"
server="$1"
build="$(cd "$2" && pwd)"
chromium="${SNAIL_CHROMIUM:-/usr/bin/chromium}"
skip() {
  echo "nginx test skipped: $*"
  exit 77
}
nginx=$(command -v nginx || true)
[ -n "$nginx" ] || [ ! -x /usr/sbin/nginx ] || nginx=/usr/sbin/nginx
[ -n "$nginx" ] || skip "no nginx (apt-get install nginx; scripts/bootstrap does)"
command -v openssl >/dev/null || skip "no openssl"
[ -x "$chromium" ] || skip "no Chromium at $chromium"
command -v node >/dev/null && command -v npm >/dev/null || skip "node and npm are needed to drive Chromium"
command -v emcc >/dev/null || skip "no emscripten to build the page with the upload secret"
[ -f "$root/build-web/index.html" ] || skip "build-web/ has no page (run ./scripts/build-web)"

state="$build/deploy"
mkdir -p "$state"
# The page with an upload secret: the browser build in a folder of its own (built once, then only
# what changed), its program packed with build-web/'s other files.
secret="$state/upload.secret"
if [ ! -f "$secret" ]; then
  (umask 077 && head -c 256 /dev/urandom | tr -dc 'A-Za-z0-9' | head -c 22 >"$secret")
fi
export NODE_PATH=/usr/share/nodejs
(cd "$root" && cmake --preset web -B "$state/web" -DSNAIL_SCORE_SERVER_SECRET_FILE="$secret" >/dev/null &&
   cmake --build "$state/web" --target snailrace >"$state/web-build.log" 2>&1) ||
  { tail -20 "$state/web-build.log"; echo "FAIL: the page with the upload secret did not build"; exit 1; }
page="$state/page"
rm -rf "$page"
cp -r "$root/build-web" "$page"
for f in snailrace.js snailrace.wasm snailrace.data; do
  cp "$state/web/src/$f" "$page/$f"
  gzip -9 -n -k -f "$page/$f"
done

work=$(mktemp -d)
server_pid=""
nginx_pid=""
cleanup() {
  [ -z "$nginx_pid" ] || kill "$nginx_pid" 2>/dev/null || true
  [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# A throw-away certificate for 127.0.0.1; Chromium is told to trust its key (by its SPKI hash),
# so the page is a secure origin with a working service worker, as on a real host.
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj "/CN=127.0.0.1" \
  -addext "subjectAltName=IP:127.0.0.1" -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
spki=$(openssl x509 -in "$work/cert.pem" -pubkey -noout | openssl pkey -pubin -outform der |
       openssl dgst -sha256 -binary | base64)

"$server" --bind 127.0.0.1 --port 0 --data-dir "$work/data" --secret-file "$secret" --web "$page" \
  --threads 2 --trusted-proxy 127.0.0.1 2>"$work/server.log" &
server_pid=$!
server_port=$(listening_port "$work/server.log") || { echo "FAIL: the server did not start"; exit 1; }

# The site file as shipped, with this test's ports, certificate and cache folder in place of the
# real ones; each swap must find its line, so the file and the test cannot drift apart.
tls_port=$(free_port)
http_port=$(free_port)
site="$work/snailrace.conf"
cp "$root/deploy/nginx/snailrace.conf" "$site"
swap() {
  grep -qF -- "$1" "$site" || { echo "FAIL: deploy/nginx/snailrace.conf has no \"$1\""; exit 1; }
  python3 -c 'import sys; p, a, b = sys.argv[1:]; s = open(p).read(); open(p, "w").write(s.replace(a, b))' "$site" "$1" "$2"
}
swap "listen 443 ssl http2;" "listen 127.0.0.1:$tls_port ssl http2;"
swap "listen [::]:443 ssl http2;" ""
swap "listen 80;" "listen 127.0.0.1:$http_port;"
swap "listen [::]:80;" ""
swap "server 127.0.0.1:8080;" "server 127.0.0.1:$server_port;"
swap "/etc/letsencrypt/live/snailrace.example.org/fullchain.pem" "$work/cert.pem"
swap "/etc/letsencrypt/live/snailrace.example.org/privkey.pem" "$work/key.pem"
swap "/var/cache/nginx/snailrace" "$work/cache"
user=""
if [ "$(id -u)" -eq 0 ]; then user="user root;"; fi
cat >"$work/nginx.conf" <<CONF
$user
daemon off;
worker_processes 1;
pid $work/nginx.pid;
error_log $work/error.log warn;
events { worker_connections 512; }
http {
    include /etc/nginx/mime.types;
    access_log $work/access.log;
    client_body_temp_path $work/body;
    proxy_temp_path $work/proxy;
    fastcgi_temp_path $work/fastcgi;
    uwsgi_temp_path $work/uwsgi;
    scgi_temp_path $work/scgi;
    include $site;
}
CONF
"$nginx" -t -q -p "$work" -c "$work/nginx.conf" 2>&1 || { echo "FAIL: nginx -t"; exit 1; }
"$nginx" -p "$work" -c "$work/nginx.conf" 2>>"$work/error.log" &
nginx_pid=$!
for _ in $(seq 100); do
  curl -skf -o /dev/null "https://127.0.0.1:$tls_port/" && break
  sleep 0.1
done

modules="$build/web-test"
if [ ! -f "$modules/node_modules/playwright-core/package.json" ]; then
  mkdir -p "$modules"
  cp "$root/tests/web/package.json" "$modules/"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$modules" --no-audit --no-fund --silent
fi
status=0
node "$root/tests/deploy/nginx_test.mjs" --base "https://127.0.0.1:$tls_port" --http "http://127.0.0.1:$http_port" \
  --spki "$spki" --chromium "$chromium" --modules "$modules/node_modules" --server-log "$work/server.log" \
  --artifacts "$build/artifacts/deploy" || status=$?
if [ "$status" -ne 0 ]; then
  echo "--- nginx error log"; grep -v "limiting requests" "$work/error.log" | tail -20
  echo "--- server log"; tail -20 "$work/server.log"
fi
exit "$status"
