#!/bin/sh
# Starts and stops the headless game RUNS times on one profile: StartStop.sh GAME RUNS
# A crash or a failure at exit (a thread still running while the statics go) ends the loop with
# the run's number, its exit status and what it printed.
set -u
game="$1"
runs="$2"
work=$(mktemp -d "${TMPDIR:-/tmp}/duel-start-stop.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
i=1
while [ "$i" -le "$runs" ]; do
    "$game" --headless --frames 30 --seed "$i" --offline --data-dir "$work/profile" >"$work/out" 2>&1
    status=$?
    if [ "$status" -ne 0 ]; then
        echo "start-stop: run $i of $runs exited with $status"
        cat "$work/out"
        exit 1
    fi
    i=$((i + 1))
done
echo "start-stop: $runs runs, each exited 0"
