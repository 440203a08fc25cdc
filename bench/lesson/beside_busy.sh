#!/usr/bin/env bash
# Runs a command beside n busy processes (each a shell loop at the normal
# priority), as on a learner's machine that is busy with other work, and stops
# them when the command ends.
#   bench/lesson/beside_busy.sh <n> <command> [arguments...]
set -euo pipefail
count=$1
shift
busy=()
stop() { kill "${busy[@]}" 2>/dev/null || true; }
trap stop EXIT
for ((i = 0; i < count; i++)); do
    (while :; do :; done) &
    busy+=($!)
done
"$@"
