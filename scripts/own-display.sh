#!/usr/bin/env bash
# Runs a command on a virtual X display that no other command uses meanwhile, so
# that window tests running side by side never take each other's focus,
# activation or input. With CVN_DISPLAY_POOL (a folder of N.display files, one
# running server each, as scripts/test.sh starts them) it takes a free display of
# the pool; otherwise it starts a server of its own for the command.
set -uo pipefail

start_server() {  # folder -> writes folder/N.display once the server runs; echoes its pid
    Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$1/new.display" 2>"$1/log" &
    local pid=$!
    for _ in $(seq 1200); do
        [ -s "$1/new.display" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.025
    done
    if ! [ -s "$1/new.display" ]; then
        echo "own-display: the virtual X server did not start within 30 s" >&2
        cat "$1/log" >&2
        return 1
    fi
    mv "$1/new.display" "$1/$(head -n1 "$1/new.display").display"
    echo "$pid"
}

if [ "${1:-}" = "--start-pool" ]; then  # --start-pool FOLDER COUNT: prints the servers' pids
    for _ in $(seq "$3"); do start_server "$2" || exit 1; done
    exit 0
fi

if [ -n "${CVN_DISPLAY_POOL:-}" ]; then
    for _ in $(seq 1200); do
        for f in "$CVN_DISPLAY_POOL"/*.display; do
            exec {lock}>"$f.lock"
            if flock -n "$lock"; then
                export DISPLAY=":$(basename "$f" .display)"
                "$@" {lock}>&-
                exit $?
            fi
            exec {lock}>&-
        done
        sleep 0.05
    done
    echo "own-display: no display of the pool became free within 60 s" >&2
    exit 1
fi

dir=$(mktemp -d)
pid=$(start_server "$dir") || { rm -rf "$dir"; exit 1; }
trap 'kill "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
export DISPLAY=":$(basename "$dir"/*.display .display)"
"$@"
