#!/usr/bin/env bash
# Builds the fuzz target of the reviewer's excerpt files (".seg" and ".txt" in
# the folder "segment") with clang (AddressSanitizer, UndefinedBehaviorSanitizer,
# libFuzzer) in the file formats' build folder and runs it for the given seconds
# (default 600), starting from an excerpt as the main window writes it.
#   companions/reviewer/fuzz/run.sh [seconds]
set -euo pipefail
source "$(dirname "$0")/../../../scripts/fuzz-common.sh"
fuzz_prepare CVN_FORMAT_FUZZ reviewer_fuzz_segments build-fuzz-formats "${1:-}"
fuzz_scratch
# Texts in code page 936 (GB18030): "你好" is C4 E3 BA C3.
printf '/home/learner/\xc4\xe3\xba\xc3.mp3\r\n12345\r\n17890\r\n' >"$work/cut.seg"
printf ' 0012.5\t\r\n+3e3\r\n' >"$work/odd.seg"
printf 'Hello, how are you?\r\n\r\n\xc4\xe3\xba\xc3\r\nThird line\r\n' >"$work/cut.txt"
fuzz_seed "$corpus" 0 "$work/cut.seg"
fuzz_seed "$corpus" 0 "$work/odd.seg"
fuzz_seed "$corpus" 1 "$work/cut.txt"
fuzz_run "$build" "$target" "$seconds" 16384
