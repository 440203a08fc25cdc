#!/usr/bin/env bash
# Builds the sentence-book importers' fuzz target with clang (AddressSanitizer,
# UndefinedBehaviorSanitizer, libFuzzer) in its own build folder and runs it for
# the given seconds (default 600), starting from the importer test files (each
# prefixed with the byte that picks its reader).
#   libs/sentencebook/fuzz/run.sh [seconds]
set -euo pipefail
top=$(cd "$(dirname "$0")/../../.." && pwd)
seconds=${1:-600}
target=sentencebook_fuzz_import
build=${CVN_FUZZ_BUILD_DIR:-$top/build-fuzz-sentencebook}
san="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link -fno-omit-frame-pointer"
# The platform layer is a shared library linked with --no-undefined: every module takes the
# sanitizer runtimes as shared libraries.
link="-fsanitize=address,undefined -shared-libsan"
export LD_LIBRARY_PATH=$(dirname "$(clang -print-file-name=libclang_rt.asan-x86_64.so)")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCVN_BUILD_GUI=OFF \
    -DCVN_SENTENCEBOOK_FUZZ=ON -DCMAKE_C_FLAGS="$san" -DCMAKE_CXX_FLAGS="$san" \
    -DCMAKE_EXE_LINKER_FLAGS="$link" -DCMAKE_SHARED_LINKER_FLAGS="$link" >/dev/null
cmake --build "$build" --target "$target"
export ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}
corpus="$build/fuzz-corpus/$target"
mkdir -p "$corpus"
fixtures="$top/libs/sentencebook/tests/fixtures"
seed() {  # seed <reader byte> <file>
    local name
    name="$corpus/seed-$1-$(basename "$2")"
    [ -e "$name" ] || { printf "\\x$(printf %02x "$1")" >"$name"; cat "$2" >>"$name"; }
}
for f in "$fixtures"/*.lrc; do seed 0 "$f"; seed 64 "$f"; done
for f in "$fixtures"/*.smi; do seed 1 "$f"; done
for f in "$fixtures"/*.srt; do seed 2 "$f"; done
for f in "$fixtures"/*.ass; do seed 3 "$f"; done
for f in "$fixtures"/*.srt; do seed 4 "$f"; seed 5 "$f"; done
"$build/bin/$target" -max_total_time="$seconds" -max_len=16384 -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/" "$corpus"
