#!/usr/bin/env bash
# Our messenger client against bare QXmpp clients through the real messenger server: connect ->
# signed in, the round trip of a chat message and a burst of messages, printed with their ratios
# and the machine's load before and after.
#   bench/messenger.sh [build-dir] [round trips] [burst] [connects] [bursts]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target bench_messenger_roundtrip >/dev/null
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) cores)"
"$build/bench/bench_messenger_roundtrip" "${2:-500}" "${3:-1000}" "${4:-10}" "${5:-9}"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
