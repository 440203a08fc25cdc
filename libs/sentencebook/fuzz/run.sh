#!/usr/bin/env bash
# Builds the sentence-book importers' fuzz target with clang (AddressSanitizer,
# UndefinedBehaviorSanitizer, libFuzzer) in its own build folder and runs it for
# the given seconds (default 600), starting from the importer test files (each
# prefixed with the byte that picks its reader).
#   libs/sentencebook/fuzz/run.sh [seconds]
set -euo pipefail
source "$(dirname "$0")/../../../scripts/fuzz-common.sh"
fuzz_prepare CVN_SENTENCEBOOK_FUZZ sentencebook_fuzz_import build-fuzz-sentencebook "${1:-}"
fixtures="$fuzz_top/libs/sentencebook/tests/fixtures"
for f in "$fixtures"/*.lrc; do fuzz_seed "$corpus" 0 "$f"; fuzz_seed "$corpus" 64 "$f"; done
for f in "$fixtures"/*.smi; do fuzz_seed "$corpus" 1 "$f"; done
for f in "$fixtures"/*.srt; do fuzz_seed "$corpus" 2 "$f"; done
for f in "$fixtures"/*.ass; do fuzz_seed "$corpus" 3 "$f"; done
for f in "$fixtures"/*.srt; do fuzz_seed "$corpus" 4 "$f"; fuzz_seed "$corpus" 5 "$f"; done
fuzz_run "$build" "$target" "$seconds" 16384
