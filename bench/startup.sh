#!/usr/bin/env bash
# Start of the client against a bare Qt 5 program, under Xvfb: the time from exec to the first
# window mapped (the client's sign-in window, the bare program's one label), sides interleaved,
# medians; then the client's resident memory after a member signed in with the messenger
# (typed into the sign-in window like a member would, read after the friend list had time to
# come), against the bare program's. Runs against the test platform with the demo fixtures.
# The client draws without an OpenGL integration (it asks Qt for none); the bare program runs
# both ways, as Qt starts it by default (GLX, and with it Mesa) and without one
# (QT_XCB_GL_INTEGRATION=none), and the client is judged against the faster of the two.
#   bench/startup.sh [build-dir] [runs, default 7] [settle seconds after sign-in, default 10]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$top/build}")
runs=${2:-7}
settle=${3:-10}
cmake --build "$build" --target quarn hvzu-testplatform vexpack bench_first_window bench_bare_window >/dev/null

state=$(mktemp -d "${TMPDIR:-/tmp}/quarn-startup-XXXXXX")
chmod 0711 "$state"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  [ -n "${KEEP:-}" ] || rm -rf "$state"
}
trap cleanup EXIT

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >"$state/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done

fixtures="$state/fixtures"
cp -R "$top/testplatform/demo" "$fixtures"
"$build/bin/hvzu-testplatform" --fixtures "$fixtures" --port 0 --state "$state/platform" \
  --messenger --messenger-bot 1000002 > "$state/platform.out" 2> "$state/platform.err" &
pids+=($!)
for _ in $(seq 1 200); do grep -q '^messenger_port=' "$state/platform.out" 2>/dev/null && break; sleep 0.1; done
value() { sed -n "s/^$1=//p" "$state/platform.out"; }
[ -n "$(value env_file)" ] || { echo "startup.sh: the test platform did not start" >&2; cat "$state/platform.err" >&2; exit 1; }

# The client's own version is published and recorded as installed, so it starts without an update.
mkdir -p "$state/client"
echo "QUARN bench client." > "$state/client/client_notice.txt"
"$build/bin/vexpack" --input "$state/client" --output "$fixtures/patch" --service 10008 --version 1 --name QUARN \
  --execution quarn --threads 2 --sign-key "$(value update_key)" >/dev/null

export HVZU_ENV_FILE=$(value env_file)
export HVZU_CA_FILE=$(value ca_file)
export LIBAUVEX_PUBLIC_KEY_FILE=$(value update_public_key)
export QT_QPA_PLATFORM=xcb
unset QT_XCB_GL_INTEGRATION

# Every client run starts from the same settings and registry: the location question answered
# (a private PC), nobody signed in yet, so the first window is the sign-in window.
fresh() {
  local run="$state/run"
  rm -rf "$run" "$build/bin/gamemanifest" "$build/bin/tmpgamemanifest"
  mkdir -p -m 0700 "$run/runtime"
  mkdir -p "$run/data" "$run/config"
  export HVZU_REGISTRY_FILE="$run/registry.json" XDG_RUNTIME_DIR="$run/runtime" XDG_DATA_HOME="$run/data"
  export XDG_CONFIG_HOME="$run/config" HVZU_SETTINGS_FILE="$run/hvzu_settings.ini"
  printf '[messenger]\nfileHosts=127.0.0.1\n' > "$HVZU_SETTINGS_FILE"
  python3 - "$HVZU_REGISTRY_FILE" <<'PY'
import json, sys
def key(name, values=None, keys=None):
    return {"name": name, "values": values or {}, "keys": keys or {}}
def text(name, data):
    return {name: {"name": name, "type": "REG_SZ", "data": data}}
values = {**text("main_version", "1"), **text("ConnTypeSel", "20260101000000")}
tree = {"hives": {"HKEY_CURRENT_USER": key("", keys={"software": key("SOFTWARE", keys={"hvzu": key("HVZU", values)})})}}
json.dump(tree, open(sys.argv[1], "w"))
PY
}
first() { "$build/bench/bench_first_window" "$@" | sed -n 's/^first_window_ms //p'; }
median() { python3 -c "import statistics,sys; print(f'{statistics.median(map(float, sys.argv[1:])):.1f}')" "$@"; }

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) cores)"
nogl() { QT_XCB_GL_INTEGRATION=none "$@"; }
# Warms the page cache.
fresh; first -- "$build/bin/quarn" >/dev/null; first -- "$build/bench/bench_bare_window" >/dev/null
nogl first -- "$build/bench/bench_bare_window" >/dev/null
# Each timed start comes right after an untimed one of the same side: a benchmark beside this
# one may drop the page cache (bench/engine.sh does), and a start that reads its objects from
# the disk again then counts for neither side.
twice() { "$@" >/dev/null; "$@"; }
ours=(); bare=(); baregl=()
for _ in $(seq "$runs"); do
  fresh; first -- "$build/bin/quarn" >/dev/null
  fresh; ours+=("$(first -- "$build/bin/quarn")")
  bare+=("$(twice nogl first -- "$build/bench/bench_bare_window")")
  baregl+=("$(twice first -- "$build/bench/bench_bare_window")")
done
# What each side has mapped when its window maps (one more start each, not timed).
objects() { "$build/bench/bench_first_window" --objects -- "$@" 2>/dev/null | sed -n 's/^objects_at_map //p'; }
fresh; client_objects=$(objects "$build/bin/quarn")
bare_objects=$(nogl objects "$build/bench/bench_bare_window")
echo "first window, ms: client            ${ours[*]}"
echo "first window, ms: bare, no GL       ${bare[*]}"
echo "first window, ms: bare, GLX (Mesa)  ${baregl[*]}"
fresh
[ -z "${KEEP:-}" ] || echo "state kept in $state"
"$build/bench/bench_first_window" --type $'demo\tdemo\t\t ' --settle $((settle * 1000)) -- "$build/bin/quarn" \
  > "$state/signin.out" &
signin=$!
# SHOT=file.png keeps a picture of the screen shortly before the memory is read.
[ -z "${SHOT:-}" ] || { sleep $((settle - 1)); import -window root "$SHOT"; }
wait $signin
client_rss=$(sed -n 's/^rss_kib //p' "$state/signin.out")
rss() { sed -n 's/^rss_kib //p'; }
bare_rss=$(nogl "$build/bench/bench_first_window" --settle 2000 -- "$build/bench/bench_bare_window" | rss)
baregl_rss=$("$build/bench/bench_first_window" --settle 2000 -- "$build/bench/bench_bare_window" | rss)
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
om=$(median "${ours[@]}"); bm=$(median "${bare[@]}"); gm=$(median "${baregl[@]}")
ratio() { python3 -c "print(f'{$1/$2:.2f}')"; }
strongest=$(python3 -c "print(min($bm, $gm))")
echo
echo "results (medians of $runs, sides interleaved)"
printf '  first window: client %s ms; bare Qt %s ms without GL, %s ms with GLX\n' "$om" "$bm" "$gm"
printf '  ratio to the faster bare window: %s (to the bare window with GLX: %s)\n' "$(ratio "$om" "$strongest")" \
  "$(ratio "$om" "$gm")"
printf '  shared objects mapped at the first window: client %s, bare Qt window without GL %s\n' "$client_objects" \
  "$bare_objects"
printf '  RSS %s s after sign-in with the messenger: client %s MiB; bare Qt window %s MiB without GL, %s MiB with GLX\n' \
  "$settle" "$((client_rss / 1024))" "$((bare_rss / 1024))" "$((baregl_rss / 1024))"
