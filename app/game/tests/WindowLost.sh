#!/bin/sh
# The windowed game loses its window while a match is on: WindowLost.sh GAME window|display|quit
#   window   another client destroys the game's window (as a desktop's "close" of a stuck client does)
#   display  the X server itself goes away
#   quit     the game is told to quit (SIGTERM) and its X server goes 0-40 ms later, as at the end of
#            a desktop session; over many rounds, so that the display goes at every moment of the
#            game's stop, its window's teardown included
# Either way the game ends as a close does: it exits 0 within seconds, its match is saved, and the
# next start reads the saved match without naming it damaged. Runs its own X servers on free displays.
set -u
game="$1"
mode="$2"
rounds=24
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "window-lost: needs $tool (scripts/setup installs it)"; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/duel-window-lost.XXXXXX") || exit 1
xserver=""
player=""
watchdog=""
cleanup() {
    [ -n "$watchdog" ] && kill "$watchdog" 2>/dev/null
    [ -n "$player" ] && kill -9 "$player" 2>/dev/null
    [ -n "$xserver" ] && kill "$xserver" 2>/dev/null && wait "$xserver" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "window-lost ($mode): $*"
    [ -f "$work/out" ] && sed 's/^/  game: /' "$work/out"
    exit 1
}
# Waits up to $1 tenths of a second for the command that follows to succeed.
within() {
    tenths=$1
    shift
    while ! "$@"; do
        tenths=$((tenths - 1))
        [ "$tenths" -le 0 ] && return 1
        sleep 0.1
    done
}
nonempty() { [ -s "$1" ]; }

# The server picks a free display and writes its number once it takes connections.
start_x() {
    rm -f "$work/display"
    Xvfb -displayfd 9 -nolisten tcp -screen 0 1024x768x24 9>"$work/display" >/dev/null 2>&1 &
    xserver=$!
    within 200 nonempty "$work/display" || fail "the X server did not start"
    display=":$(cat "$work/display")"
}
stop_x() {
    kill -9 "$xserver"
    wait "$xserver" 2>/dev/null
    xserver=""
}

profile="$work/profile"
save="$profile/files/save/GamesInProgressSaveData_back00"
# The windowed game on the current X server, bounded however it goes ($1 seconds; a sanitized build
# starts many times slower). Its libraries on a real X server (SDL's display connections, the
# session bus) keep what they allocate for the process's lifetime, and a lost window leaves SDL's
# teardown undone, so a sanitized build's leak check is off for these runs alone. The headless
# start at the end, like every other game process of the tests, keeps it on.
start_game() {
    DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        "$game" --offline --mute --seed 3 --width 540 --height 960 --data-dir "$profile" \
        >"$work/out" 2>&1 &
    player=$!
    (
        left=$1
        while [ "$left" -gt 0 ] && kill -0 "$player" 2>/dev/null; do
            sleep 1
            left=$((left - 1))
        done
        kill -9 "$player"
    ) >/dev/null 2>&1 &
    watchdog=$!
}
# Waits for the game to exit and checks it exited 0 with its match saved.
game_ended() {
    wait "$player"
    status=$?
    player=""
    kill "$watchdog" 2>/dev/null
    watchdog=""
    [ "$status" -eq 0 ] || fail "$1: the game exited with $status"
    grep -q "X Error" "$work/out" && fail "$1: Xlib reported an error as fatal"
    has_match || fail "$1: the saved match is gone"
}
game_window() { window=$(DISPLAY="$display" xdotool search --pid "$player" 2>/dev/null | head -n 1) && [ -n "$window" ]; }

# A fresh profile opens the guided first match, which is saved as soon as it is dealt.
has_match() { grep -q Default "$save" 2>/dev/null; }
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

# The next start reads the match; a record that cannot be read is named in its log or analytics.
SDL_VIDEODRIVER=dummy "$game" --headless --frames 60 --offline --data-dir "$profile" >"$work/again" 2>&1 ||
    fail "the next start exited with $?"
if grep -q GamesInProgress "$work/again" "$profile/analytics.jsonl"; then
    grep GamesInProgress "$work/again" "$profile/analytics.jsonl"
    fail "the next start could not read the saved match"
fi
has_match || fail "the next start lost the saved match"
case "$mode" in
    quit) echo "window-lost (quit): $rounds rounds, each exited 0 with its match saved" ;;
    *) echo "window-lost ($mode): the game exited 0 with its match saved" ;;
esac
