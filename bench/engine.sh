#!/usr/bin/env bash
# Benchmark of the download engine against what a user would use instead, over nginx on
# 127.0.0.1, with the machine's own limits for the same work measured in the same run.
#  - fresh install of a ~1 GiB game in 2,000 files: vexcli against the strong peer (curl -K
#    with 8 kept-alive streams into files, then libdeflate-gunzip on all cores, then every file's
#    SHA-256 by openssl dgst on all cores, compared with the list), and against the weaker
#    aria2c -x2 / curl plus 2-way gunzip;
#  - update that changes a tenth of it: vexcli against "zstd --patch-from -d" 8-way over the
#    same diffs plus the same openssl check, and 2-way without the check;
#  - limits: the payloads over 8 streams to /dev/null (a third side of the install's rounds),
#    libdeflate over the install's payloads and SHA-256 (openssl) of the game, each on all cores,
#    and writing the game through the page cache, the last three from memory; the limit of the
#    overlapped work is the slowest of them (as if none took the cores from another), and our
#    time is shown as a percentage of it (100 % = at the limit).
# Every side starts with the page cache dropped (the inflate, hash and write limits then read their
# input into memory first); each is run RUNS times (default 3), medians; the sides of the install
# and of the update take turns, one run of each per round.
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
command -v libdeflate-gunzip >/dev/null || need+=(libdeflate-tools)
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
workers=2  # the weaker peers' parallel decompression
cores=$(nproc)
streams=8
runs=${RUNS:-3}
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
worker_processes 4; pid $work/nginx/nginx.pid; error_log $work/nginx/logs/error.log;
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

# measure <label> <command...>: wall seconds, peak RSS (KiB) and CPU seconds of the command
measure() {
  local label=$1; shift
  python3 - "$label" "$@" <<'PY'
import resource, subprocess, sys, time
label, cmd = sys.argv[1], sys.argv[2:]
start = time.monotonic()
result = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
wall = time.monotonic() - start
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
if result.returncode != 0:
    sys.exit(f"{label}: failed with {result.returncode}")
print(f"{label} {wall:.3f} {usage.ru_maxrss} {usage.ru_utime + usage.ru_stime:.2f}")
PY
}
data_mb=$(du -sb "$work/v1" | awk '{print $1 / 1000000}')
drop() { sync; echo 3 > /proc/sys/vm/drop_caches 2>/dev/null || true; }
ratio() { python3 -c "print(f'{$1/$2:.2f}')"; }
mbps() { python3 -c "print(f'{$data_mb/$1:.0f}')"; }
median() { python3 -c "import statistics,sys; print(f'{statistics.median(map(float, sys.argv[1:])):.3f}')" "$@"; }
# best <label> <prepare-function> <command...>: the median wall time of $runs runs, each after
# prepare and a dropped cache (then $warm, when set); sets best_s, best_rss (KiB, largest) and
# best_cpu (median)
warm=""
best() {
  local label=$1 prepare=$2; shift 2
  local walls=() cpus=() rss=0 w r c
  for _ in $(seq "$runs"); do
    $prepare; drop; [ -z "$warm" ] || $warm
    read -r _ w r c < <(measure "$label" "$@")
    walls+=("$w"); cpus+=("$c"); [ "$r" -gt "$rss" ] && rss=$r
  done
  best_s=$(median "${walls[@]}"); best_cpu=$(median "${cpus[@]}"); best_rss=$rss
  echo "   $label: ${walls[*]} s"
}
nothing() { :; }
# interleave <label> <prepare-function> <command> [<label> <prepare-function> <command>]...: the
# sides take turns, one run of each per round ($runs rounds, a dropped cache before each run), so
# a change in the machine's load meets every side alike; sets s_<label> (median wall seconds),
# rss_<label> (largest, KiB) and cpu_<label> (median CPU seconds); labels are plain words
interleave() {
  local args=("$@") sides=$(( $# / 3 )) i r label w rr c
  declare -A walls=() cpus=() rsss=()
  for r in $(seq "$runs"); do
    for ((i = 0; i < sides; i++)); do
      label=${args[3*i]}
      ${args[3*i+1]}; drop
      read -r _ w rr c < <(measure "$label" bash -c "${args[3*i+2]}")
      walls[$label]+="$w "; cpus[$label]+="$c "
      [ "$rr" -gt "${rsss[$label]:-0}" ] && rsss[$label]=$rr
    done
  done
  for ((i = 0; i < sides; i++)); do
    label=${args[3*i]}
    echo "   $label: ${walls[$label]}s"
    # shellcheck disable=SC2086
    printf -v "s_$label" '%s' "$(median ${walls[$label]})"
    # shellcheck disable=SC2086
    printf -v "cpu_$label" '%s' "$(median ${cpus[$label]})"
    printf -v "rss_$label" '%s' "${rsss[$label]}"
  done
}

echo "== lists for the peers"
publish 2
python3 - "$work/www/game/$service/2/meta.json" "$origin/game/$service" "$work" "$streams" <<'PY'
import json, os, sys
meta, base, work, streams = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
records = [r for r in json.load(open(meta))["files"] if r["type"] != "D"]
urls = [f'{base}/{r["file_ver"]}{r["folder"]}.gz' for r in records]
open(f"{work}/urls.txt", "w").write("".join(u + "\n" for u in urls))
# one curl config per stream, the files dealt out largest first so the streams end together
order = sorted(records, key=lambda r: -int(r["zip_size"]))
for k in range(streams):
    with open(f"{work}/strong{k}.cfg", "w") as out, open(f"{work}/null{k}.cfg", "w") as null:
        for r in order[k::streams]:
            url = f'{base}/{r["file_ver"]}{r["folder"]}.gz'
            out.write(f'url = "{url}"\noutput = "{work}/strong{r["folder"]}.gz"\n')
            null.write(f'url = "{url}"\noutput = "/dev/null"\n')
open(f"{work}/sums.txt", "w").write("".join(f'{r["ori_hex"]}  .{r["folder"]}\n' for r in records))
# the install's payloads as the server keeps them: each file's from the version that last changed it
www = os.path.dirname(os.path.dirname(meta))
open(f"{work}/payloads.txt", "w").write("".join(f'{www}/{r["file_ver"]}{r["folder"]}.gz\n' for r in records))
PY
urls="$work/urls.txt"
export work urls origin service workers cores streams

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
echo "== the machine's limits for this work"
net_run() { for k in $(seq 0 $((streams - 1))); do curl -s -K "$work/null$k.cfg" & done; wait; }
inflate_run() { tr '\n' '\0' < "$work/payloads.txt" | xargs -0 -P"$cores" -n 16 libdeflate-gunzip -c > /dev/null; }
warm_payloads() { tr '\n' '\0' < "$work/payloads.txt" | xargs -0 cat > /dev/null; }
hash_run() { (cd "$work/v2" && find . -type f -print0 | xargs -0 -P"$cores" -n 32 openssl dgst -sha256 > /dev/null); }
warm_game() { cat "$work"/v2/*/* > /dev/null; }
write_prepare() { rm -rf "$work/copy"; mkdir -p "$work/copy"; (cd "$work/v2" && find . -type d -exec mkdir -p "$work/copy/{}" \;); }
write_run() { (cd "$work/v2" && find . -type f -print0 | xargs -0 -P"$cores" -n 32 cp --parents -t "$work/copy"); }
# check_sums <dir> <list>: every file of the list ("hex  ./path" lines) hashed by OpenSSL on all
# cores, the fastest SHA-256 at hand, and the hashes compared with the list
check_sums() {
  (cd "$1" && sed 's|^[0-9a-f]*  ||' "$2" | tr '\n' '\0' | xargs -0 -P"$cores" -n 32 openssl dgst -sha256 -r \
    | sed 's| \*|  |' | sort -k2 | cmp -s - <(sort -k2 "$2"))
}
export -f net_run inflate_run hash_run write_run check_sums
# the network's limit is taken in the install's rounds below, beside the two sides, so that it
# meets the same machine (its rounds alone spread by a factor of two from one minute to the next)
# inflating (libdeflate), hashing (OpenSSL, the fastest SHA-256 at hand) and writing take their
# input from memory: they measure the cores, not the disk
warm=warm_payloads
best inflate nothing bash -c inflate_run; inflate_s=$best_s
warm=warm_game
best hash nothing bash -c hash_run; hash_s=$best_s
best write write_prepare bash -c write_run; write_s=$best_s
warm=""

echo "== fresh install (the sides in turn)"
ours_prepare() { rm -rf "$work/inst"; rm -f "$HVZU_PROGRAM_DIR"/gamemanifest/*; }
ours_install_run() {
  "$build/bin/vexcli" --root "$work/inst" --service $service --api "$origin/apiv1" --download "$origin/game"
}
strong_prepare() { rm -rf "$work/strong"; mkdir -p "$work/strong"; (cd "$work/v2" && find . -type d -exec mkdir -p "$work/strong/{}" \;); }
strong_run() {
  for k in $(seq 0 $((streams - 1))); do curl -s -K "$work/strong$k.cfg" & done; wait
  find "$work/strong" -name '*.gz' -print0 | xargs -0 -P"$cores" -n 16 libdeflate-gunzip -f
  check_sums "$work/strong" "$work/sums.txt"
}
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
export build HVZU_PROGRAM_DIR
export -f ours_install_run strong_run aria_run curl_run
interleave ours ours_prepare ours_install_run strong strong_prepare strong_run net nothing net_run
net_s=$s_net
limit_s=$(python3 -c "print(max($net_s, $inflate_s, $hash_s, $write_s))")
ours_install=$s_ours; ours_rss=$rss_ours; ours_cpu=$cpu_ours; strong_install=$s_strong; strong_cpu=$cpu_strong
# where the last install's time went, from the engine's own log: before the first transfer,
# the transfers (until the last one ended), and from there to the end of the run
phases() {
  python3 - "$HVZU_PROGRAM_DIR/LibVex_log.log" <<'PY'
import datetime, re, sys
t = {}
for line in open(sys.argv[1], errors="replace"):
    m = re.match(r"(\d+-\d+-\d+ \d+:\d+:\d+),(\d+) .*\[STATE\] (\d+) ", line)
    if not m:
        continue
    at = datetime.datetime.strptime(m.group(1), "%Y-%m-%d %H:%M:%S").timestamp() + int(m.group(2)) / 1000
    if m.group(3) == "1":
        t = {}
    t[m.group(3)] = at
if all(k in t for k in ("1", "14", "15", "22")):
    print(f"start to first transfer {t['14'] - t['1']:.3f} s, transfers {t['15'] - t['14']:.3f} s, "
          f"after the last transfer {t['22'] - t['15']:.3f} s")
PY
}
install_phases=$(phases)
diff -rq "$work/v2" "$work/inst" >/dev/null || { echo "vexcli install differs from the game" >&2; exit 1; }
diff -rq "$work/v2" "$work/strong" >/dev/null || { echo "the strong peer's install differs from the game" >&2; exit 1; }
runs_saved=$runs; runs=1  # the weak peers once: they are far behind
best aria nothing bash -c aria_run; aria_install=$best_s
best curl nothing bash -c curl_run; curl_install=$best_s
runs=$runs_saved

echo "== update (a tenth of the files through diffs)"
publish 1
rm -rf "$work/inst1"; rm -f "$HVZU_PROGRAM_DIR"/gamemanifest/*
"$build/bin/vexcli" --root "$work/inst1" --service $service --api "$origin/apiv1" --download "$origin/game" >/dev/null 2>&1
publish 2
rm -rf "$work/base"; cp -a "$work/inst1" "$work/base"
manifest=$(ls "$HVZU_PROGRAM_DIR"/gamemanifest/*)
cp "$manifest" "$work/manifest.v1"
update_prepare() { rm -rf "$work/inst1"; cp -a "$work/base" "$work/inst1"; cp "$work/manifest.v1" "$manifest"; sync; }
ours_update_run() {
  "$build/bin/vexcli" --root "$work/inst1" --service $service --api "$origin/apiv1" --download "$origin/game"
}
( cd "$work/www/game/$service/2" && find . -name '*.xd' | sed 's|^\./||; s|\.xd$||' ) > "$work/diffs.txt"
grep -F -f <(sed 's|^|./|; s|$||' "$work/diffs.txt") "$work/sums.txt" | sed 's|$|.new|' > "$work/diffsums.txt" || true
# zstd writes its results into a tree of its own, so the bases stay as they are for every round
zstd_prepare() { rm -rf "$work/zout"; mkdir -p "$work/zout"; (cd "$work/base" && find . -type d -exec mkdir -p "$work/zout/{}" \;); }
zstd_run() {
  xargs -P"$1" -I{} zstd -q -f -d --long=31 --patch-from="$work/base/{}" "$work/www/game/$service/2/{}.xd" \
    -o "$work/zout/{}.new" < "$work/diffs.txt"
}
zstd_checked_run() { zstd_run 8 && check_sums "$work/zout" "$work/diffsums.txt"; }
export manifest
export -f ours_update_run zstd_run zstd_checked_run
interleave ours update_prepare ours_update_run zstd8 zstd_prepare zstd_checked_run zstd2 zstd_prepare "zstd_run $workers"
ours_update=$s_ours; ours_update_rss=$rss_ours; zstd8_update=$s_zstd8; zstd_update=$s_zstd2
update_phases=$(phases)
diff -rq "$work/v2" "$work/inst1" >/dev/null || { echo "vexcli update differs from the game" >&2; exit 1; }
changed_mb=$(python3 -c "import os; print(sum(os.path.getsize('$work/v2/'+l.strip()) for l in open('$work/diffs.txt'))/1e6)")
payload_mb=$(python3 -c "import json; print(sum(int(r['zip_size']) for r in json.load(open('$work/www/game/$service/2/meta.json'))['files'] if r['type'] != 'D') / 1e6)")

echo
echo "results ($cores cores, game ${data_mb%.*} MB in 2,000 files, payloads ${payload_mb%.*} MB, medians of $runs)"
echo "load: $load_before when the measures began, $(cut -d' ' -f1-3 /proc/loadavg) at their end"
printf '%-52s %8s %8s %8s\n' "" "ours s" "theirs s" "ratio"
printf '%-52s %8.2f %8.2f %8s   (%s vs %s MB/s)\n' "install vs curl -K x$streams + libdeflate x$cores + openssl x$cores" \
  "$ours_install" "$strong_install" "$(ratio "$ours_install" "$strong_install")" "$(mbps "$ours_install")" "$(mbps "$strong_install")"
printf '%-52s %8.2f %8.2f %8s\n' "install vs aria2c -x2 + gunzip x$workers" "$ours_install" "$aria_install" \
  "$(ratio "$ours_install" "$aria_install")"
printf '%-52s %8.2f %8.2f %8s\n' "install vs curl + gunzip x$workers" "$ours_install" "$curl_install" \
  "$(ratio "$ours_install" "$curl_install")"
printf '%-52s %8.2f %8.2f %8s   (%.0f MB of changed files)\n' "update vs zstd --patch-from -d x8 + openssl x$cores" \
  "$ours_update" "$zstd8_update" "$(ratio "$ours_update" "$zstd8_update")" "$changed_mb"
printf '%-52s %8.2f %8.2f %8s\n' "update vs zstd --patch-from -d x$workers" "$ours_update" "$zstd_update" \
  "$(ratio "$ours_update" "$zstd_update")"
echo "limits: network x$streams ${net_s} s, inflate x$cores ${inflate_s} s, sha256 x$cores ${hash_s} s, write ${write_s} s"
python3 -c "print(f'install at {100 * $limit_s / $ours_install:.0f} % of the limit ({$limit_s:.2f} s); the strong peer at {100 * $limit_s / $strong_install:.0f} %')"
python3 -c "print(f'CPU per GB: ours {$ours_cpu / ($data_mb / 1000):.1f} s, strong peer {$strong_cpu / ($data_mb / 1000):.1f} s')"
echo "engine's log, last install: $install_phases"
echo "engine's log, last update:  $update_phases"
echo "engine peak memory: install $((ours_rss / 1024)) MiB, update $((ours_update_rss / 1024)) MiB (largest file 6 MiB, game ${data_mb%.*} MB)"
echo "(ours checks every result against its SHA-256, and a payload against its own where it waits on the disk"
echo " or its result fails; it writes through a work folder)"
