#!/usr/bin/env bash
# Benchmark of the download engine against what a user would use instead, over nginx on
# 127.0.0.1: a fresh install of a ~1 GiB game in 2,000 files (vexcli against aria2c -x2 plus
# parallel gunzip, and against curl plus gunzip), then an update that changes a tenth of it
# (vexcli against bare "zstd --patch-from -d" over the same diffs). Prints each ratio
# (ours/theirs, below 1 is faster), MB/s of installed data and the engine's peak memory.
#   bench/engine.sh [build-dir]      (default: build-engine, then build)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-}
if [ -z "$build" ]; then
  for candidate in "$here/build-engine" "$here/build"; do
    [ -x "$candidate/bin/vexcli" ] && build=$candidate && break
  done
fi
[ -x "$build/bin/vexcli" ] && [ -x "$build/bin/vexpack" ] || { echo "build vexcli and vexpack first" >&2; exit 1; }

need=()
command -v nginx >/dev/null || need+=(nginx)
command -v aria2c >/dev/null || need+=(aria2)
command -v zstd >/dev/null || need+=(zstd)
if [ ${#need[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  policy=/usr/sbin/policy-rc.d; made=0
  if [ ! -e $policy ]; then printf '#!/bin/sh\nexit 101\n' | $sudo tee $policy >/dev/null; $sudo chmod +x $policy; made=1; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
  [ $made = 1 ] && $sudo rm -f $policy
fi

work=$(mktemp -d /tmp/vexbench-XXXXXX)
chmod 755 "$work"  # nginx workers run as nobody
nginx_pid=""
cleanup() { [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null; [ -n "${KEEP:-}" ] || rm -rf "$work"; }
trap cleanup EXIT
workers=2  # the engine decompresses on two workers; the others get the same parallelism
service=9
export HVZU_PROGRAM_DIR=$work/prog
mkdir -p "$HVZU_PROGRAM_DIR"

echo "== making the game (2,000 files, ~1 GiB) in $work"
python3 - "$work/v1" "$work/v2" <<'PY'
import os, random, sys
v1, v2 = sys.argv[1], sys.argv[2]
rng = random.Random(7)
sizes = [rng.randint(64 << 10, 256 << 10) for _ in range(1600)] + \
        [rng.randint(768 << 10, 2304 << 10) for _ in range(350)] + \
        [rng.randint(4 << 20, 6 << 20) for _ in range(50)]
text = b"".join(b"entity %d position %d %d health %d\n" % (i, i * 7, i * 13, i % 100) for i in range(200))
def content(size, seed):
    r = random.Random(seed)
    out, left = [], size
    while left > 0:
        # half incompressible, half text: gzip gets about 2:1, as game data often does
        block = r.randbytes(4096) if r.random() < 0.5 else text[:4096]
        out.append(block[:left]); left -= len(block)
    return b"".join(out)
for i, size in enumerate(sizes):
    rel = "pak%02d/file%04d.dat" % (i % 40, i)
    data = content(size, i)
    for root in (v1, v2):
        os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
    open(os.path.join(v1, rel), "wb").write(data)
    if i % 10 == 3:  # a tenth changes: a few edits and an insertion
        b = bytearray(data)
        for k in range(8):
            at = rng.randrange(len(b))
            b[at:at + 64] = rng.randbytes(64)
        at = rng.randrange(len(b)); b[at:at] = rng.randbytes(4096)
        data = bytes(b)
    open(os.path.join(v2, rel), "wb").write(data)
PY
du -sb "$work/v1" | awk '{printf "game size: %.1f MiB\n", $1 / 1048576}'

echo "== packing both versions"
"$build/bin/vexpack" --input "$work/v1" --output "$work/www/game" --service $service --version 1 --level 6
"$build/bin/vexpack" --input "$work/v2" --output "$work/www/game" --service $service --version 2 --previous 1 \
  --previous-input "$work/v1" --level 6 --diff-level 3
chmod -R a+rX "$work/www"

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
origin="http://127.0.0.1:$port"
mkdir -p "$work/nginx/logs" "$work/nginx/tmp" "$work/www/apiv1"
cat > "$work/nginx/nginx.conf" <<CONF
worker_processes 2; pid $work/nginx/nginx.pid; error_log $work/nginx/logs/error.log;
events { worker_connections 256; }
http { access_log off; sendfile on; tcp_nopush on; keepalive_requests 100000;
  client_body_temp_path $work/nginx/tmp/body; proxy_temp_path $work/nginx/tmp/proxy;
  fastcgi_temp_path $work/nginx/tmp/fastcgi; uwsgi_temp_path $work/nginx/tmp/uwsgi; scgi_temp_path $work/nginx/tmp/scgi;
  server { listen 127.0.0.1:$port; root $work/www; location /apiv1/ { default_type application/json; } } }
CONF
publish() {  # the patch API as static answers: live version $1
  printf '{"result":"0","message":"OK","value":{"pid":"1","service_code":"%s","live_version":"%s","live_project_url":"%s/game/%s/%s/meta.json"}}' \
    $service "$1" "$origin" $service "$1" > "$work/www/apiv1/get_live_version"
  printf '{"result":"0","message":"OK","value":{"list":[{"version":"%s","meta_url":"%s/game/%s/%s/meta.json"}]}}' \
    "$1" "$origin" $service "$1" > "$work/www/apiv1/get_version_list"
}
nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" -e "$work/nginx/logs/error.log" -g 'daemon off;' \
  > "$work/nginx/logs/stdout.log" 2>&1 &
nginx_pid=$!
for _ in $(seq 50); do (exec 3<>/dev/tcp/127.0.0.1/$port) 2>/dev/null && break; sleep 0.1; done

# measure <label> <command...>: wall seconds and peak RSS (KiB) of the command and its children
measure() {
  local label=$1; shift
  python3 - "$label" "$@" <<'PY'
import resource, subprocess, sys, time
label, cmd = sys.argv[1], sys.argv[2:]
start = time.monotonic()
result = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
wall = time.monotonic() - start
rss = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
if result.returncode != 0:
    sys.exit(f"{label}: failed with {result.returncode}")
print(f"{label} {wall:.3f} {rss}")
PY
}
data_mb=$(du -sb "$work/v1" | awk '{print $1 / 1000000}')
drop() { sync; echo 3 > /proc/sys/vm/drop_caches 2>/dev/null || true; }
ratio() { python3 -c "print(f'{$1/$2:.2f}')"; }
mbps() { python3 -c "print(f'{$data_mb/$1:.0f}')"; }

echo "== fresh install"
publish 2
urls="$work/urls.txt"; : > "$urls"
python3 - "$work/www/game/$service/2/meta.json" "$origin/game/$service" > "$urls" <<'PY'
import json, sys
for r in json.load(open(sys.argv[1]))["files"]:
    if r["type"] != "D":
        print(f'{sys.argv[2]}/{r["file_ver"]}{r["folder"]}.gz')
PY
rm -rf "$work/inst"; rm -f "$HVZU_PROGRAM_DIR"/gamemanifest/*; drop
read -r _ ours_install ours_rss < <(measure vexcli "$build/bin/vexcli" --root "$work/inst" --service $service \
  --api "$origin/apiv1" --download "$origin/game")
diff -rq "$work/v2" "$work/inst" >/dev/null || { echo "vexcli install differs from the game" >&2; exit 1; }

aria_run() {
  rm -rf "$work/aria"; mkdir -p "$work/aria"
  sed "s|^$origin/game/$service/\([0-9]*\)/\(.*\)$|&\n  out=\2|" "$urls" > "$work/aria.in"
  aria2c -q -x2 --file-allocation=none --allow-overwrite=true -d "$work/aria" -i "$work/aria.in"
  find "$work/aria" -name '*.gz' -print0 | xargs -0 -P$workers -n 32 gunzip -f
}
curl_run() {
  rm -rf "$work/curl"; mkdir -p "$work/curl"
  sed "s|^$origin/game/$service/\([0-9]*\)/\(.*\)$|url = \"&\"\noutput = \"$work/curl/\2\"|" "$urls" > "$work/curl.cfg"
  curl -s --create-dirs -K "$work/curl.cfg"
  find "$work/curl" -name '*.gz' -print0 | xargs -0 -P$workers -n 32 gunzip -f
}
export -f aria_run curl_run; export work urls origin service workers
drop; read -r _ aria_install _ < <(measure aria bash -c aria_run)
drop; read -r _ curl_install _ < <(measure curl bash -c curl_run)

echo "== update (a tenth of the files through diffs)"
publish 1
rm -rf "$work/inst1"; rm -f "$HVZU_PROGRAM_DIR"/gamemanifest/*
"$build/bin/vexcli" --root "$work/inst1" --service $service --api "$origin/apiv1" --download "$origin/game" >/dev/null 2>&1
publish 2
cp -a "$work/inst1" "$work/base"; drop
read -r _ ours_update ours_update_rss < <(measure vexcli-update "$build/bin/vexcli" --root "$work/inst1" \
  --service $service --api "$origin/apiv1" --download "$origin/game")
diff -rq "$work/v2" "$work/inst1" >/dev/null || { echo "vexcli update differs from the game" >&2; exit 1; }
( cd "$work/www/game/$service/2" && find . -name '*.xd' | sed 's|^\./||; s|\.xd$||' ) > "$work/diffs.txt"
zstd_run() {
  xargs -P$workers -I{} zstd -q -f -d --long=31 --patch-from="$work/base/{}" "$work/www/game/$service/2/{}.xd" \
    -o "$work/base/{}.new" < "$work/diffs.txt"
}
export -f zstd_run
drop; read -r _ zstd_update _ < <(measure zstd bash -c zstd_run)
changed_mb=$(python3 -c "import os; print(sum(os.path.getsize('$work/v2/'+l.strip()) for l in open('$work/diffs.txt'))/1e6)")

echo
echo "results ($(nproc) cores, $workers-way parallel decompression on every side, game ${data_mb%.*} MB)"
printf '%-44s %8s %8s %8s\n' "" "ours s" "theirs s" "ratio"
printf '%-44s %8.2f %8.2f %8s   (%s vs %s MB/s)\n' "install vs aria2c -x2 + gunzip" "$ours_install" "$aria_install" \
  "$(ratio "$ours_install" "$aria_install")" "$(mbps "$ours_install")" "$(mbps "$aria_install")"
printf '%-44s %8.2f %8.2f %8s   (%s vs %s MB/s)\n' "install vs curl + gunzip" "$ours_install" "$curl_install" \
  "$(ratio "$ours_install" "$curl_install")" "$(mbps "$ours_install")" "$(mbps "$curl_install")"
printf '%-44s %8.2f %8.2f %8s   (%.0f MB of changed files)\n' "update vs zstd --patch-from -d" "$ours_update" \
  "$zstd_update" "$(ratio "$ours_update" "$zstd_update")" "$changed_mb"
echo "engine peak memory: install $((ours_rss / 1024)) MiB, update $((ours_update_rss / 1024)) MiB (largest file 6 MiB, game ${data_mb%.*} MB)"
echo "(ours checks every payload and result against its SHA-256 and writes through a work folder; theirs check nothing)"
