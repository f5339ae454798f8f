#!/usr/bin/env bash
# Round trip of a chat message through the real messenger server: our messenger client against
# bare QXmpp clients doing the same, printed as a ratio.
#   bench/messenger.sh [build-dir] [round trips]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target bench_messenger_roundtrip >/dev/null
exec "$build/bench/bench_messenger_roundtrip" "${2:-500}"
