#!/usr/bin/env bash
# Builds the fuzz target of the WAV, digest and sentence-file readers with clang
# (AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer) in its own build
# folder and runs it for the given seconds (default 600), starting from short
# WAVs made with sox, a sentence file and a digest (each prefixed with the byte
# that picks its reader).
#   libs/common/wave/fuzz/run.sh [seconds]
set -euo pipefail
top=$(cd "$(dirname "$0")/../../../.." && pwd)
seconds=${1:-600}
target=wave_fuzz_readers
build=${CVN_FUZZ_BUILD_DIR:-$top/build-fuzz-wave}
san="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link -fno-omit-frame-pointer"
# The platform layer is a shared library linked with --no-undefined: every module takes the
# sanitizer runtimes as shared libraries.
link="-fsanitize=address,undefined -shared-libsan"
export LD_LIBRARY_PATH=$(dirname "$(clang -print-file-name=libclang_rt.asan-x86_64.so)")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCVN_BUILD_GUI=OFF \
    -DCVN_WAVE_FUZZ=ON -DCMAKE_C_FLAGS="$san" -DCMAKE_CXX_FLAGS="$san" \
    -DCMAKE_EXE_LINKER_FLAGS="$link" -DCMAKE_SHARED_LINKER_FLAGS="$link" >/dev/null
cmake --build "$build" --target "$target"
export ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}
corpus="$build/fuzz-corpus/$target"
mkdir -p "$corpus"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seed() {  # seed <reader byte> <file>
    local name
    name="$corpus/seed-$1-$(basename "$2")"
    [ -e "$name" ] || { printf "\\x$(printf %02x "$1")" >"$name"; cat "$2" >>"$name"; }
}
sox -n -r 8000 -b 8 -c 1 "$work/mono8.wav" synth 0.05 sine 440
sox -n -r 8000 -b 16 -c 1 "$work/mono16.wav" synth 0.1 sine 440
sox -n -r 11025 -b 16 -c 2 "$work/stereo16.wav" synth 0.05 sine 440
head -c 320 /dev/zero >"$work/s.vtr"
printf '\x00\x00\x00\x00\xe8\x03\x00\x00\xd0\x07\x00\x00' >>"$work/s.vtr"
printf '\x00\x02\x30\x50\x60\x10\x00\x00\x00\x40\x70\x20\x01\x00' >"$work/d.dig"
for f in "$work"/*.wav; do seed 0 "$f"; seed 48 "$f"; seed 3 "$f"; seed 83 "$f"; done
seed 1 "$work/s.vtr"
for b in 2 42 74 170; do seed $b "$work/d.dig"; done
seed 44 "$work/d.dig"
"$build/bin/$target" -max_total_time="$seconds" -max_len=16384 -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/" "$corpus"
