#!/usr/bin/env bash
# Builds the MPEG decoder's fuzz targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer,
# libFuzzer) in their own build folder and runs each for the given seconds (default 600),
# starting from the conformance streams.
#   libs/common/mpeg/fuzz/run.sh [seconds] [target...]
set -euo pipefail
top=$(cd "$(dirname "$0")/../../../.." && pwd)
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(mpeg_fuzz_frames mpeg_fuzz_convert)
build=${CVN_FUZZ_BUILD_DIR:-$top/build-fuzz}
san="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link -fno-omit-frame-pointer"
# The platform layer is a shared library linked with --no-undefined: every module takes the
# sanitizer runtimes as shared libraries.
link="-fsanitize=address,undefined -shared-libsan"
export LD_LIBRARY_PATH=$(dirname "$(clang -print-file-name=libclang_rt.asan-x86_64.so)")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCVN_BUILD_GUI=OFF \
    -DCVN_MPEG_FUZZ=ON -DCMAKE_C_FLAGS="$san" -DCMAKE_CXX_FLAGS="$san" \
    -DCMAKE_EXE_LINKER_FLAGS="$link" -DCMAKE_SHARED_LINKER_FLAGS="$link" >/dev/null
cmake --build "$build" --target "${targets[@]}"
seeds=$(cd "$top/.." && pwd)/shared/testdata/mpeg
export ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}
for t in "${targets[@]}"; do
    corpus="$build/fuzz-corpus/$t"
    mkdir -p "$corpus"
    [ -d "$seeds" ] && cp -n "$seeds"/*.bit "$corpus"/ 2>/dev/null || true
    "$build/bin/$t" -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/" "$corpus"
done
