#!/usr/bin/env bash
# Memory of a chat room after 100,000 messages against one fed the cap's worth; see
# bench/chatroom/README.md.
#   bench/chatroom.sh [build-dir] [--rounds N] [--messages N] [--direct] [--thread-caches]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
shift || true
cmake --build "$build" --target bench_chatroom >/dev/null
exec env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME -u XDG_RUNTIME_DIR \
  HOME="$(mktemp -d)" QT_QPA_PLATFORM=offscreen "$build/bench/bench_chatroom" "$@"
