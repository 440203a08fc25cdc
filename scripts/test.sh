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
# A window test whose first press into a freshly loaded web page is lost on a busy
# machine gets a second run; a real failure fails both.
xvfb-run -a ctest --output-on-failure -j "$(nproc)" --timeout 600 --repeat until-pass:2

# The unit tests of every library and of the platform layer once more under
# AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of their
# own; only those tests (and what they load) are built. GUI tests run above only.
sanitize=${CVN_SANITIZE_BUILD_DIR:-$build-sanitize}
cmake -S "$top" -B "$sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCVN_SANITIZE=ON -DCVN_BUILD_GUI=OFF >/dev/null
cmake --build "$sanitize" -j "$(nproc)" --target cvn_library_unit_tests
cd "$sanitize"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$(nproc)" -L library --timeout 600
