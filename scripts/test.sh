#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test once
# (each test program as one process, window tests each on a virtual display of their
# own), then the tests labelled "sanitized" again under AddressSanitizer and
# UndefinedBehaviorSanitizer. Exits non-zero on any failure. GTEST_SHUFFLE=1 with
# GTEST_RANDOM_SEED=n runs the tests of every program in an order of that seed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${CVN_BUILD_DIR:-$top/build}
sanitize=${CVN_SANITIZE_BUILD_DIR:-$build-sanitize}
jobs=$(nproc)
"$top/scripts/install-deps.sh"

# The tests need no debug information nor the optimiser's second level; without
# them the build takes a third less time.
test_flags=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG")
CVN_BUILD_DIR=$build "$top/scripts/build.sh" -DCVN_WERROR=ON "${test_flags[@]}"

# Qt WebEngine as root needs these; it also wants a private runtime folder.
export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

# The sanitizer build (only the tests labelled "sanitized" and what they load,
# unoptimised, which compiles a quarter faster) runs beside the tests, which leave
# cores idle while windows wait for their sound and pages.
(
    cmake -S "$top" -B "$sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCVN_SANITIZE=ON \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -DNDEBUG" \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O0 -DNDEBUG" >/dev/null &&
        cmake --build "$sanitize" -j "$jobs" --target cvn_sanitized_tests
) >"$sanitize.log" 2>&1 &
sanitize_build=$!

# One virtual display for each test that may run at once; a window test takes a
# free one (scripts/own-display.sh).
pool=$(mktemp -d)
servers=$("$top/scripts/own-display.sh" --start-pool "$pool" "$jobs")
trap 'kill $servers 2>/dev/null; rm -rf "$pool"' EXIT
export CVN_DISPLAY_POOL=$pool

# Tests not labelled gui share xvfb-run's display, should they need one.
cd "$build"
status=0
xvfb-run -a ctest --output-on-failure -j "$jobs" --timeout 120 || status=$?

if ! wait "$sanitize_build"; then
    cat "$sanitize.log"
    echo "The sanitizer build failed." >&2
    exit 1
fi
cd "$sanitize"
# AddressSanitizer's dlopen stands between a program and its run path: the
# suite's libraries, opened by file name, are found through the library path.
# Leaks that third-party libraries keep for the life of the process are
# suppressed by scripts/lsan-suppressions.txt, each line naming its library.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$top/scripts/lsan-suppressions.txt:print_suppressions=0" \
    LD_LIBRARY_PATH="$sanitize/bin" \
    xvfb-run -a ctest --output-on-failure -j "$jobs" -L sanitized --timeout 120 || status=$?
exit "$status"
