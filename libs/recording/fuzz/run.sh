#!/usr/bin/env bash
# Builds the fuzz target of the WAV, digest and sentence-file readers with clang
# (AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer) in its own build
# folder and runs it for the given seconds (default 600), starting from short
# WAVs made with sox, a sentence file and a digest (each prefixed with the byte
# that picks its reader).
#   libs/recording/fuzz/run.sh [seconds]
set -euo pipefail
source "$(dirname "$0")/../../../scripts/fuzz-common.sh"
fuzz_prepare CVN_WAVE_FUZZ wave_fuzz_readers build-fuzz-wave "${1:-}"
fuzz_scratch
sox -n -r 8000 -b 8 -c 1 "$work/mono8.wav" synth 0.05 sine 440
sox -n -r 8000 -b 16 -c 1 "$work/mono16.wav" synth 0.1 sine 440
sox -n -r 11025 -b 16 -c 2 "$work/stereo16.wav" synth 0.05 sine 440
head -c 320 /dev/zero >"$work/s.vtr"
printf '\x00\x00\x00\x00\xe8\x03\x00\x00\xd0\x07\x00\x00' >>"$work/s.vtr"
printf '\x00\x02\x30\x50\x60\x10\x00\x00\x00\x40\x70\x20\x01\x00' >"$work/d.dig"
for f in "$work"/*.wav; do for b in 0 48 3 83; do fuzz_seed "$corpus" $b "$f"; done; done
fuzz_seed "$corpus" 1 "$work/s.vtr"
for b in 2 42 74 170 44; do fuzz_seed "$corpus" $b "$work/d.dig"; done
fuzz_run "$build" "$target" "$seconds" 16384
