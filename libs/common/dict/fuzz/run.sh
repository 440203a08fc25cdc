#!/usr/bin/env bash
# Builds the dictionary reader's fuzz target with clang (AddressSanitizer,
# UndefinedBehaviorSanitizer, libFuzzer) in its own build folder and runs it for
# the given seconds (default 600), starting from a small dictionary written by
# the dictionary builder.
#   libs/common/dict/fuzz/run.sh [seconds]
set -euo pipefail
top=$(cd "$(dirname "$0")/../../../.." && pwd)
seconds=${1:-600}
target=dict_fuzz_search
build=${CVN_FUZZ_BUILD_DIR:-$top/build-fuzz-dict}
san="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link -fno-omit-frame-pointer"
# The platform layer is a shared library linked with --no-undefined: every module takes the
# sanitizer runtimes as shared libraries.
link="-fsanitize=address,undefined -shared-libsan"
export LD_LIBRARY_PATH=$(dirname "$(clang -print-file-name=libclang_rt.asan-x86_64.so)")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCVN_BUILD_GUI=OFF \
    -DCVN_DICT_FUZZ=ON -DCMAKE_C_FLAGS="$san" -DCMAKE_CXX_FLAGS="$san" \
    -DCMAKE_EXE_LINKER_FLAGS="$link" -DCMAKE_SHARED_LINKER_FLAGS="$link" >/dev/null
cmake --build "$build" --target "$target" dict_fuzz_seed
export ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}
corpus="$build/fuzz-corpus/$target"
mkdir -p "$corpus"
[ -e "$corpus/seed-small" ] || "$build/bin/dict_fuzz_seed" "$corpus/seed-small"
"$build/bin/$target" -max_total_time="$seconds" -max_len=16384 -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/" "$corpus"
