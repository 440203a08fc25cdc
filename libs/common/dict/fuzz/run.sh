#!/usr/bin/env bash
# Builds the dictionary reader's fuzz target with clang (AddressSanitizer,
# UndefinedBehaviorSanitizer, libFuzzer) in its own build folder and runs it for
# the given seconds (default 600), starting from a small dictionary written by
# the dictionary builder.
#   libs/common/dict/fuzz/run.sh [seconds]
set -euo pipefail
source "$(dirname "$0")/../../../../scripts/fuzz-common.sh"
seconds=${1:-600}
target=dict_fuzz_search
build=${CVN_FUZZ_BUILD_DIR:-$fuzz_top/build-fuzz-dict}
fuzz_build "$build" CVN_DICT_FUZZ "$target" dict_fuzz_seed
corpus=$(fuzz_corpus "$build" "$target")
[ -e "$corpus/seed-small" ] || fuzz_exec "$build/bin/dict_fuzz_seed" "$corpus/seed-small"
fuzz_run "$build" "$target" "$seconds" 16384
