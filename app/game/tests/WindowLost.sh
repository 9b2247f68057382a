#!/bin/sh
# The windowed game loses its window: WindowLost.sh GAME window|display|quit
#   window   another client destroys the game's window while a match is on (as a desktop's "close"
#            of a stuck client does)
#   display  the X server itself goes while a match is on
#   quit     the game is told to quit (SIGTERM) and its X server goes 0-40 ms later, as at the end of
#            a desktop session; over many rounds, so that the display goes at every moment of the
#            game's stop, its window's teardown included
# The game ends as a close does: it exits 0 within seconds, its match is saved, and the next start
# reads the saved match without naming it damaged. Runs its own X servers on free displays.
set -u
game="$1"
mode="$2"
name="window-lost ($mode)"
. "$(dirname "$0")/GameRuns.sh"
needs Xvfb xdotool

start_x
start_game 400
within 3000 has_match || fail "no match was saved"
# A moment more, so the window goes while the match is in play on screen.
sleep 2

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
        rounds=24
        round=1
        while :; do
            delay=$(((round - 1) * 40 / (rounds - 1)))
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
    *) fail "unknown mode" ;;
esac

next_start_reads_the_match
case "$mode" in
    quit) echo "$name: $rounds rounds, each exited 0 with its match saved" ;;
    *) echo "$name: the game exited 0 with its match saved" ;;
esac
