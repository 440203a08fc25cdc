#!/usr/bin/env bash
# Takes pictures of the lesson player's main states (idle on a titled lesson,
# repeating a sentence) into a folder, to be looked at after a change of the
# window: lesson_idle.png and lesson_repeat.png.
#   scripts/lesson-screenshots.sh [FOLDER]   (default: build/screenshots)
# Builds the picture tool in build/ (or $CVN_BUILD_DIR) when it is missing or old,
# then runs it on a virtual X display of its own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${CVN_BUILD_DIR:-$top/build}
folder=$(mkdir -p "${1:-$build/screenshots}" && cd "${1:-$build/screenshots}" && pwd)

if ! [ -f "$build/build.ninja" ] && ! [ -f "$build/Makefile" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target cvn_lesson_screenshots -j "${CVN_JOBS:-$(nproc)}" >/dev/null

runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
export QTWEBENGINE_CHROMIUM_FLAGS=${QTWEBENGINE_CHROMIUM_FLAGS:-"--no-sandbox --disable-gpu"}
export CVN_MEDIA_OUTPUT=null CVN_NONINTERACTIVE=1 CVN_SCREENSHOTS=$folder
"$top/scripts/own-display.sh" "$build/bin/cvn_lesson_screenshots" --gtest_brief=1
