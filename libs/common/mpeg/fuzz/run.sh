#!/usr/bin/env bash
# Builds the MPEG decoder's fuzz targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer,
# libFuzzer) in their own build folder and runs each for the given seconds (default 600),
# starting from the conformance streams.
#   libs/common/mpeg/fuzz/run.sh [seconds] [target...]
set -euo pipefail
source "$(dirname "$0")/../../../../scripts/fuzz-common.sh"
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(mpeg_fuzz_frames mpeg_fuzz_convert)
build=${CVN_FUZZ_BUILD_DIR:-$fuzz_top/build-fuzz}
fuzz_build "$build" CVN_MPEG_FUZZ "${targets[@]}"
seeds=$(cd "$fuzz_top/.." && pwd)/shared/testdata/mpeg
for t in "${targets[@]}"; do
    corpus=$(fuzz_corpus "$build" "$t")
    [ -d "$seeds" ] && cp -n "$seeds"/*.bit "$corpus"/ 2>/dev/null || true
    fuzz_run "$build" "$t" "$seconds" 65536
done
