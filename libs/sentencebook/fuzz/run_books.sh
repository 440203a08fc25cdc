#!/usr/bin/env bash
# Builds the fuzz target of sentence books, their exports and pages and the
# user-lesson index with clang (AddressSanitizer, UndefinedBehaviorSanitizer,
# libFuzzer) in the file formats' build folder and runs it for the given seconds
# (default 600), starting from the sample video lesson's book and an index.
#   libs/sentencebook/fuzz/run_books.sh [seconds]
set -euo pipefail
source "$(dirname "$0")/../../../scripts/fuzz-common.sh"
fuzz_prepare CVN_FORMAT_FUZZ sentencebook_fuzz_books build-fuzz-formats "${1:-}"
fuzz_scratch
book="$fuzz_top/lesson/video/samples/clip.vtj"
for b in 0 16 32 48 1 17 33 81; do fuzz_seed "$corpus" $b "$book"; done
printf 'V /media/clip.mp4\r\nChinese' >"$work/lesson.idx"
fuzz_seed "$corpus" 2 "$work/lesson.idx"
fuzz_run "$build" "$target" "$seconds" 65536
