#!/usr/bin/env bash
# Configures and builds the suite into build/ (or $CVN_BUILD_DIR) with all cores.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${CVN_BUILD_DIR:-$top/build}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
