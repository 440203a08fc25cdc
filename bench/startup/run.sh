#!/usr/bin/env bash
# Prints the start-up and decoder figures beside their targets in one run: the
# decoder benchmark (it makes the MP3s), then the start-up benchmark on a virtual
# display of its own.
#   bench/startup/run.sh [build folder, default build/]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$build" -G Ninja -DCVN_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target mpeg_bench startup_bench -j"$(nproc)"
"$build/bin/mpeg_bench"
echo
"$top/scripts/own-display.sh" "$build/bin/startup_bench"
