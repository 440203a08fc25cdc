#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test once
# (each test program as one process, window tests each on a virtual display of their
# own), then every test again under AddressSanitizer and UndefinedBehaviorSanitizer.
# Exits non-zero on any failure. GTEST_SHUFFLE=1 with GTEST_RANDOM_SEED=n runs the
# tests of every program in an order of that seed. Each step's end is printed with
# the seconds since the start, so a log shows where the time went.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${CVN_BUILD_DIR:-$top/build}
sanitize=${CVN_SANITIZE_BUILD_DIR:-$build-sanitize}
jobs=$(nproc)
# The window tests under the sanitizers wait for their sound and pages most of the
# time: half as many again run at once there, which still leaves cores idle.
sanitized_jobs=$((jobs + (jobs + 1) / 2))
step() { echo "test.sh: $1 at $SECONDS s"; }
"$top/scripts/install-deps.sh"
step "dependencies installed"

# The sanitizer build (every test and what it loads, unoptimised, which compiles
# a quarter faster) starts with the main build at the lowest priority: it takes
# only the cores the main build and then the first test run leave idle (a build's
# last links, windows waiting for their sound and pages), and gives them back at
# once, so the timed tests of the first run keep their cores. It runs in a session
# of its own, so that it can be stopped as a whole; where the scheduler groups
# processes by session, the group's own priority is lowered too.
setsid bash -c '
    echo 19 2>/dev/null >/proc/self/autogroup || true
    nice -n 19 cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCVN_SANITIZE=ON \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O0 -DNDEBUG" >/dev/null &&
        nice -n 19 cmake --build "$2" -j "$3" --target cvn_sanitized_tests' \
    sanitizer-build "$top" "$sanitize" "$jobs" >"$sanitize.log" 2>&1 &
sanitize_build=$!
# One virtual display for each test that may run at once; a window test takes a
# free one (scripts/own-display.sh).
pool=$(mktemp -d)
servers=
trap 'kill -- -$sanitize_build $sanitize_build $servers 2>/dev/null || true; rm -rf "$pool"' EXIT

# The tests need no debug information nor the optimiser's second level; without
# them the build takes a third less time.
test_flags=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG")
CVN_BUILD_DIR=$build "$top/scripts/build.sh" -DCVN_WERROR=ON "${test_flags[@]}"
step "main build done"

# Qt WebEngine as root needs these; it also wants a private runtime folder.
export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
servers=$("$top/scripts/own-display.sh" --start-pool "$pool" "$sanitized_jobs")
export CVN_DISPLAY_POOL=$pool

# Tests not labelled gui share xvfb-run's display, should they need one.
cd "$build"
status=0
xvfb-run -a ctest --output-on-failure -j "$jobs" --timeout 120 || status=$?
step "tests run"

if ! wait "$sanitize_build"; then
    cat "$sanitize.log"
    echo "The sanitizer build failed." >&2
    exit 1
fi
step "sanitizer build done"
# The test entries bring the sanitizers' options: leaks reported, with those that
# third-party libraries keep suppressed by scripts/lsan-suppressions.txt, each line
# naming its library (cmake/Cvn.cmake).
cd "$sanitize"
xvfb-run -a ctest --output-on-failure -j "$sanitized_jobs" -L sanitized --timeout 120 || status=$?
step "tests run under the sanitizers"
exit "$status"
