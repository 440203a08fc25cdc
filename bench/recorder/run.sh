#!/usr/bin/env bash
# Sets up and runs the recorder's conversion benchmark: installs what it needs (the
# lame program is among the suite's packages), builds it with the benchmarks switched
# on and prints its figures.
#   bench/recorder/run.sh [build folder, default build/]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$build" -G Ninja -DCVN_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target recorder_bench -j"$(nproc)"
QT_QPA_PLATFORM=offscreen "$build/bin/recorder_bench"
