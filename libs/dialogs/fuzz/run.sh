#!/usr/bin/env bash
# Builds the notebook files' fuzz target with clang (AddressSanitizer,
# UndefinedBehaviorSanitizer, libFuzzer) in the file formats' build folder and
# runs it for the given seconds (default 600), starting from the golden notebook
# of the tests behind an index of its records.
#   libs/dialogs/fuzz/run.sh [seconds]
set -euo pipefail
source "$(dirname "$0")/../../../scripts/fuzz-common.sh"
fuzz_prepare CVN_FORMAT_FUZZ dialogs_fuzz_notebook build-fuzz-formats "${1:-}"
data="$fuzz_top/libs/dialogs/tests/golden/NOTEBOOK.lib"
# Seeds: the notebook behind an index of its records (each starts after an FF
# end byte), with and without the lesson filter and the compacting rewrite.
python3 - "$data" "$corpus" <<'PY'
import os, struct, sys
data = open(sys.argv[1], 'rb').read()
offsets = ([0] + [i + 1 for i, b in enumerate(data[:-1]) if b == 0xFF])[:63]
index = b''.join(struct.pack('<I', o) for o in offsets)
for flags in (0, 0x40, 0x80):
    name = os.path.join(sys.argv[2], 'seed-%d' % flags)
    if not os.path.exists(name):
        open(name, 'wb').write(bytes([len(offsets) | flags]) + index + data)
PY
fuzz_run "$build" "$target" "$seconds" 16384
