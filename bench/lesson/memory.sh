#!/usr/bin/env bash
# The whole program's resident memory (cvnvtr3 and its web engine processes),
# summed over the processes as RSS and as PSS (shared pages shared out), in three
# states: the start page, a lesson open (an MP3 with its LRC on the command line),
# and an hour-long MP3 open. Each state is a fresh start, measured after it settles.
#   bench/lesson/memory.sh <build folder> <lesson.mp3 with lesson.lrc beside> <hour.mp3> [settle seconds, 8]
# Run on an X display (scripts/own-display.sh).
set -euo pipefail
build=$1 lesson=$(realpath "$2") hour=$(realpath "$3") settle=${4:-8}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export CVN_HOME=$home/home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
export CVN_MEDIA_OUTPUT=null CVN_NONINTERACTIVE=1 QTWEBENGINE_DISABLE_SANDBOX=1
mkdir -p "$CVN_HOME" "$XDG_CONFIG_HOME"

# The process and every process below it.
tree() {
    local pid=$1
    echo "$pid"
    for child in $(pgrep -P "$pid" || true); do tree "$child"; done
}

measure() {
    local what=$1
    shift
    "$build/bin/cvnvtr3" "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep "$settle"
    local rss=0 pss=0 count=0
    for p in $(tree "$pid"); do
        [ -r "/proc/$p/smaps_rollup" ] || continue
        rss=$((rss + $(awk '/^Rss:/ {print $2}' "/proc/$p/smaps_rollup")))
        pss=$((pss + $(awk '/^Pss:/ {print $2}' "/proc/$p/smaps_rollup")))
        count=$((count + 1))
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    printf '%-28s RSS %5d MB  PSS %5d MB  (%d processes)  load %s\n' "$what" $((rss / 1024)) $((pss / 1024)) \
        "$count" "$(cut -d' ' -f1-3 /proc/loadavg)"
}

# The usage tips stay away: a first start writes the settings.
"$build/bin/cvnvtr3" >/dev/null 2>&1 &
first=$!
sleep "$settle"
kill "$first" 2>/dev/null || true
wait "$first" 2>/dev/null || true
find "$XDG_CONFIG_HOME" -type f -exec sed -i 's/^ShowTips=.*/ShowTips=0/' {} +

measure "start page" 
measure "a lesson open (MP3 + LRC)" "$lesson"
measure "an hour-long MP3 open" "$hour"
