#!/usr/bin/env bash
# Builds the fuzz target of the main window's files (the dictation file, the
# recent-files list in the settings store, the lesson's English-Chinese page)
# with clang (AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer) in the
# file formats' build folder and runs it for the given seconds (default 600),
# starting from a short file of each kind.
#   player/fuzz/run.sh [seconds]
set -euo pipefail
source "$(dirname "$0")/../../scripts/fuzz-common.sh"
fuzz_prepare CVN_FORMAT_FUZZ player_fuzz_files build-fuzz-formats "${1:-}"
fuzz_scratch
# Texts in code page 936 (GB18030): "你好" is C4 E3 BA C3.
printf 'Hello, how are you?\r\n\xc4\xe3\xba\xc3\r\n\r\nI am fine.\r\n' >"$work/dictation.rtf"
{
    printf '[Software]\n'
    key='VB%20and%20VBA%20Program%20Settings\zudovadavirazer\user'
    printf '%s\\RecentFile0=/home/learner/\xe4\xbd\xa0\xe5\xa5\xbd.mp3\n' "$key"
    printf '%s\\RecentFileType0=1\n' "$key"
    printf '%s\\RecentFile1=/home/learner/talk.wav\n' "$key"
    printf '%s\\RecentFileType1=2\n' "$key"
    printf '%s\\RecentFile5=/home/learner/old, one.mp3\n' "$key"
    printf '%s\\RecentFileType5=x\n' "$key"
} >"$work/settings.ini"
printf '<html><head></head><body>\r\n  <table border=1 class=old>\r\n<tr><td id=No1>1.</td><td><label id=ste1><a id=wrd0>Hi</a></label><br>\r\n\t<font id=stc1>\xc4\xe3\xba\xc3</font></td></tr>\r\n<label id=ste2>Bye</label><label id=stc2>x</label>\n</table></body></html>\r\n' >"$work/page.htm"
fuzz_seed "$corpus" 0 "$work/dictation.rtf"
fuzz_seed "$corpus" 1 "$work/settings.ini"
fuzz_seed "$corpus" 2 "$work/page.htm"
fuzz_run "$build" "$target" "$seconds" 16384
