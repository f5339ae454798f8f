#!/usr/bin/env bash
# Sign-in with many friends through the real messenger server: the home panel's friend list
# against a plain Qt list fed by the same signals; see bench/friendlist/README.md.
#   bench/friendlist.sh [build-dir] [friend counts...] [--rounds N] [--online N] [--deadline MS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
shift || true
cmake --build "$build" --target bench_friendlist >/dev/null
exec env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME -u XDG_RUNTIME_DIR \
  HOME="$(mktemp -d)" "$build/bench/bench_friendlist" "$@"
