#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test
# (GUI tests under a virtual X server). Exits non-zero on any failure.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${CVN_BUILD_DIR:-$top/build}
"$top/scripts/install-deps.sh"
CVN_BUILD_DIR=$build "$top/scripts/build.sh" -DCVN_WERROR=ON

# Qt WebEngine as root needs these; it also wants a private runtime folder.
export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

cd "$build"
xvfb-run -a ctest --output-on-failure -j "$(nproc)" --timeout 600
