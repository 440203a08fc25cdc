#!/usr/bin/env bash
# Builds the fuzz target of the common library's file formats (question banks,
# word books, learning history) and the recording library's question index with
# clang (AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer) in the file
# formats' build folder and runs it for the given seconds (default 600), starting
# from a small question text, a fill-blank text and short files of each kind.
#   libs/common/fuzz/run.sh [seconds]
set -euo pipefail
source "$(dirname "$0")/../../../scripts/fuzz-common.sh"
fuzz_prepare CVN_FORMAT_FUZZ common_fuzz_files build-fuzz-formats "${1:-}"
fuzz_scratch
printf '1. He ___ to school every day.\r\nA) go B) goes C) going D) gone\r\n#B\r\nKNO 03-015\r\n2. [U2] She is ___ than me.\r\nA) tall B) taller C) tallest\r\n#B\r\n' >"$work/qt.txt"
printf '\x00apple[ap]n. fruit\x00\x01#vas|l1|2\x00\x00\xff\x00pear[p]n. pear\x00\x01\x00\x00\xff' >"$work/book.lib"
head -c 1532 /dev/zero >"$work/bank.dat"
head -c 260 /dev/zero >"$work/fill.dat"
printf '\x01\x00\x00\x00\x10\x00\x00\x00\x02\x00\x00\x00' >"$work/idx.dat"
head -c 96 /dev/zero >"$work/history.dat"
fuzz_seed "$corpus" 0 "$work/bank.dat"
fuzz_seed "$corpus" 1 "$work/bank.dat"
fuzz_seed "$corpus" 2 "$work/qt.txt"
fuzz_seed "$corpus" 3 "$work/fill.dat"
fuzz_seed "$corpus" 4 "$work/idx.dat"
fuzz_seed "$corpus" 5 "$work/idx.dat"
fuzz_seed "$corpus" 6 "$work/book.lib"
fuzz_seed "$corpus" 8 "$work/history.dat"
fuzz_run "$build" "$target" "$seconds" 16384
