#!/bin/sh
# The windowed game loses its window: WindowLost.sh GAME window|display|quit|start
#   window   another client destroys the game's window while a match is on (as a desktop's "close"
#            of a stuck client does)
#   display  the X server itself goes while a match is on
#   quit     the game is told to quit (SIGTERM) and its X server goes 0-40 ms later, as at the end of
#            a desktop session; over many rounds, so that the display goes at every moment of the
#            game's stop, its window's teardown included, and a third of them in its first 5 ms,
#            where the game's last writes to the server race the server's end
#   start    the X server goes at a moment of the game's start, from before SDL connects through
#            the window's and renderer's making to the first frames, some rounds with a quit
#            (SIGTERM) just before it
# The game ends as a close does: it exits 0 within seconds, its match is saved, and the next start
# reads the saved match without naming it damaged. A start that loses its display before any window
# opened exits 1 with one line naming the display. Runs its own X servers on free displays.
set -u
game="$1"
mode="$2"
name="window-lost ($mode)"
. "$(dirname "$0")/GameRuns.sh"
needs Xvfb
[ "$mode" = start ] || needs xdotool

start_x
start_game 400
within 3000 has_match || fail "no match was saved"
# A moment more, so the window goes while the match is in play on screen.
[ "$mode" = start ] || sleep 2

case "$mode" in
    window)
        game_window || fail "no window of the game on $display"
        DISPLAY="$display" xdotool windowclose "$window" || fail "xdotool could not destroy window $window"
        game_ended "the window destroyed"
        ;;
    display)
        stop_x
        game_ended "the display lost"
        ;;
    quit)
        # Each round waits up to 30 s for its exit: a game stuck on a dead connection is killed then
        # and the round fails.
        rounds=30
        early=12
        round=1
        while :; do
            if [ "$round" -le "$early" ]; then
                delay=$(((round - 1) * 5 / (early - 1)))
            else
                delay=$((5 + (round - early) * 35 / (rounds - early)))
            fi
            kill -TERM "$player"
            [ "$delay" -gt 0 ] && sleep "$(printf '0.%03d' "$delay")"
            stop_x
            game_ended "round $round, the display gone ${delay} ms after the quit"
            [ "$round" -ge "$rounds" ] && break
            round=$((round + 1))
            # The next round's game shows the menu of the returning profile, its match kept.
            start_x
            start_game 120
            within 600 game_window || fail "round $round: no window of the game on $display"
            sleep 1
        done
        ;;
    start)
        kill -TERM "$player"
        game_ended "the first run"
        # The moments span what a start to its first frame takes here (a sanitized build's is many
        # times longer), and at least 200 ms.
        now_ms() { echo $(($(date +%s%N) / 1000000)); }
        began=$(now_ms)
        start_game 120 --frames 1
        game_ended "a start to its first frame"
        span=$(($(now_ms) - began))
        [ "$span" -lt 200 ] && span=200
        stop_x
        rounds=40
        before=0
        after=0
        round=1
        while [ "$round" -le "$rounds" ]; do
            delay=$(((round - 1) * span / (rounds - 1)))
            # Every third round the game is also told to quit, 5 ms before its display goes; its
            # moment counts from its taking the quit signals, before which the quit would kill it.
            quit=$((round % 3 == 0))
            start_x
            start_game 120
            if [ "$quit" = 1 ]; then
                at="round $round, the display gone $delay ms after the game took its quit signals, 5 ms after a quit"
                takes_quit_signals || fail "$at: the game never took its quit signals"
            else
                at="round $round, the display gone $delay ms after the launch"
            fi
            sleep "$((delay / 1000)).$(printf '%03d' $((delay % 1000)))"
            if [ "$quit" = 1 ]; then
                kill -TERM "$player"
                sleep 0.005
            fi
            stop_x
            game_exit
            [ "$status" -eq 137 ] && fail "$at: the game hung until its watchdog killed it"
            [ "$status" -gt 128 ] && fail "$at: the game ended by signal $((status - 128))"
            grep -qE "XIO:|X connection to .* broken" "$work/out" && fail "$at: the game ended by Xlib's own exit"
            grep -q "X Error" "$work/out" && fail "$at: Xlib reported an error as fatal"
            case "$status" in
                0)
                    # Lost with its window open, or quit before the display went.
                    [ "$quit" = 1 ] || grep -qF "display $display " "$work/out" ||
                        fail "$at: the game exited 0 without naming the lost display"
                    after=$((after + 1))
                    ;;
                1)
                    [ "$(grep -c . "$work/out")" -eq 1 ] && grep -qF "$display" "$work/out" ||
                        fail "$at: the game exited 1 without one line naming the lost display"
                    before=$((before + 1))
                    ;;
                *) fail "$at: the game exited with $status" ;;
            esac
            has_match || fail "$at: the saved match is gone"
            round=$((round + 1))
        done
        ;;
    *) fail "unknown mode" ;;
esac

next_start_reads_the_match
case "$mode" in
    quit) echo "$name: $rounds rounds, each exited 0 with its match saved" ;;
    start) echo "$name: $rounds rounds over $span ms: $before exited 1 before any window, $after exited 0" ;;
    *) echo "$name: the game exited 0 with its match saved" ;;
esac
