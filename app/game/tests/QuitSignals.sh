#!/bin/sh
# A hang-up (the terminal that ran the game closed), an interrupt or a termination ends the game as a
# close does, headless and in the window, while a match is on and while the game starts: it exits 0
# with its match saved, and the next start reads it. Through scripts/play (the game beside the dev
# server), a hang-up of the terminal's whole process group or of the script alone ends the game the
# same way and the server after it, leaving nothing running: QuitSignals.sh GAME PLAY_SCRIPT BUILD
set -u
game="$1"
play="$2"
build="$3"
name="quit-signals"
. "$(dirname "$0")/GameRuns.sh"
needs Xvfb setsid

# launch WHERE SECONDS: the game, headless or in the window on the current X server, until told.
launch() {
    if [ "$1" = window ]; then
        start_game "$2"
    else
        start_game "$2" --headless --frames 100000000
    fi
}
# Waits for the game to exit after signal $1 and checks it exited 0 with its match saved.
quit_by() {
    kill "-$1" "$player"
    game_ended "$at"
    grep -q "GamesInProgress" "$work/out" && fail "$at: the game named its match damaged"
}

start_x
# While a match is on: each run starts a fresh profile, whose guided match is saved once dealt.
for where in headless window; do
    for signal in HUP INT TERM; do
        at="SIG$signal to the $where game with a match on"
        rm -rf "$profile"
        launch "$where" 120
        within 600 has_match || fail "$at: no match was saved"
        sleep 1
        quit_by "$signal"
        next_start_reads_the_match
    done
done

# While the game starts: the signal comes 0-300 ms after its handler is in place, on the profile of
# the last match, which every round must keep.
rounds=8
for where in headless window; do
    round=1
    while [ "$round" -le "$rounds" ]; do
        delay=$(((round - 1) * 300 / (rounds - 1)))
        at="SIGHUP to the $where game $delay ms into its start"
        launch "$where" 120
        takes_quit_signals || fail "$at: the game never took SIGHUP"
        sleep "0.$(printf '%03d' "$delay")"
        quit_by HUP
        round=$((round + 1))
    done
done
next_start_reads_the_match
stop_x

# Through scripts/play, in a session of its own as under a terminal: the hang-up goes to the whole
# group (the terminal closed), then to the script alone (a supervisor's stop).
for target in group script; do
    at="SIGHUP to scripts/play's $target"
    rm -rf "$profile" "$profile-devserver"
    setsid sh "$play" "$build" --headless --frames 100000000 --data-dir "$profile" >"$work/out" 2>&1 &
    player=$!
    group=$player
    bound 120
    [ "$(ps -o pgid= -p "$player" | tr -d ' ')" = "$player" ] || fail "$at: scripts/play is not in a group of its own"
    within 600 has_match || fail "$at: no match was saved"
    server=$(sed -n 's/^play: loopback back-end at .* (pid \([0-9]*\))$/\1/p' "$work/out")
    [ -n "$server" ] || fail "$at: scripts/play started no dev server"
    played=$(ps -o pid=,comm= --ppid "$player" | awk '$2 == "game" { print $1 }')
    [ -n "$played" ] || fail "$at: no game runs under scripts/play"
    sleep 1
    if [ "$target" = group ]; then kill -HUP "-$player"; else kill -HUP "$player"; fi
    game_ended "$at"
    for left in "$played" "$server"; do
        kill -0 "$left" 2>/dev/null && fail "$at: process $left ($(ps -o comm= -p "$left")) is left running"
    done
    group=""
done

echo "$name: each signal ended the game with 0 and its match saved, and scripts/play left nothing running"
