#!/usr/bin/env bash
# GUI latency of a chat room during a flood of lines and of link messages, against the same
# messages sent slowly; see bench/chatroom/README.md.
#   bench/chatlatency.sh [build-dir] [--rounds N] [--lines N]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
shift || true
cmake --build "$build" --target bench_chatlatency >/dev/null
exec env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME -u XDG_RUNTIME_DIR \
  HOME="$(mktemp -d)" QT_QPA_PLATFORM=offscreen "$build/bench/bench_chatlatency" "$@"
