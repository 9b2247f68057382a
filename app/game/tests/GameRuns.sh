# Sourced by the game's shell tests, after they set `game` (the executable) and `name` (for their
# messages): runs of the game on one profile, each bounded by a watchdog, on X servers of their own
# on free displays, all in a temporary folder that goes with the test.
work=$(mktemp -d "${TMPDIR:-/tmp}/duel-game-runs.XXXXXX") || exit 1
xserver=""
display=""
player=""
watchdog=""
group=""
cleanup() {
    [ -n "$watchdog" ] && kill "$watchdog" 2>/dev/null
    [ -n "$player" ] && kill -9 "$player" 2>/dev/null
    [ -n "$group" ] && kill -9 "-$group" 2>/dev/null
    [ -n "$xserver" ] && kill "$xserver" 2>/dev/null && wait "$xserver" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "$name: $*"
    [ -f "$work/out" ] && sed 's/^/  game: /' "$work/out"
    [ -s "$work/x-server.log" ] && sed 's/^/  X server: /' "$work/x-server.log"
    exit 1
}
needs() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "$name: needs $tool (scripts/setup installs it)"; exit 1; }
    done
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

# The server picks a free display and writes its number once it takes connections: a display is
# taken by binding its socket, which two servers cannot both do, whatever else runs. It never resets:
# by default an X server resets whenever its last client leaves, and a client connecting meanwhile
# is dropped, so the game starting while the tests look for its window (each look a client that
# comes and goes) was now and then refused its display.
start_x() {
    rm -f "$work/display"
    Xvfb -displayfd 9 -nolisten tcp -noreset -screen 0 1024x768x24 9>"$work/display" >"$work/x-server.log" 2>&1 &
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
# A fresh profile opens the guided first match, which is saved as soon as it is dealt. The record is
# a ring of copies, the one written last the latest.
has_match() {
    latest=$(ls -t "$profile/files/save/GamesInProgressSaveData_back"* 2>/dev/null | head -n 1)
    [ -n "$latest" ] && grep -q Default "$latest"
}

# start_game SECONDS [FLAGS...]: the game on the current X server (headless with --headless), bounded
# however it goes (a sanitized build starts many times slower). Its libraries on a real X server
# (SDL's display connections, the session bus) keep what they allocate for the process's lifetime,
# and a lost window leaves SDL's teardown undone, so a sanitized build's leak check is off for these
# runs alone. The next start of each test, like every other game process of the tests, keeps it on.
# The game takes interrupts as under a terminal, not ignoring them as a shell's background job does.
start_game() {
    seconds=$1
    shift
    DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        env --default-signal=INT "$game" --offline --mute --seed 3 --width 540 --height 960 --data-dir "$profile" "$@" \
        >"$work/out" 2>&1 &
    player=$!
    bound "$seconds"
}
# bound SECONDS: the player is killed if it runs longer.
bound() {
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
# Waits until the game has its own handler of SIGHUP in place (bit 0 of the signals it catches), as
# of its quit signals: from here on a hang-up, an interrupt or a termination is its quit. False
# once it is gone or after 5 s.
takes_quit_signals() {
    tries=1000
    until mask=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$player/status" 2>/dev/null) && [ -n "$mask" ] &&
        [ $((0x$mask & 1)) -eq 1 ]; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] && kill -0 "$player" 2>/dev/null || return 1
        sleep 0.005
    done
}
# Waits for the game to exit and sets `status`.
game_exit() {
    wait "$player"
    status=$?
    player=""
    kill "$watchdog" 2>/dev/null
    watchdog=""
}
# Waits for the game to exit and checks it exited 0 with its match saved.
game_ended() {
    game_exit
    [ "$status" -eq 0 ] || fail "$1: the game exited with $status"
    grep -q "X Error" "$work/out" && fail "$1: Xlib reported an error as fatal"
    has_match || fail "$1: the saved match is gone"
}
game_window() { window=$(DISPLAY="$display" xdotool search --pid "$player" 2>/dev/null | head -n 1) && [ -n "$window" ]; }

# The next start reads the match; a record that cannot be read is named in its log or analytics.
next_start_reads_the_match() {
    SDL_VIDEODRIVER=dummy "$game" --headless --frames 60 --offline --data-dir "$profile" >"$work/again" 2>&1 ||
        fail "the next start exited with $?"
    if grep -q GamesInProgress "$work/again" "$profile/analytics.jsonl"; then
        grep GamesInProgress "$work/again" "$profile/analytics.jsonl"
        fail "the next start could not read the saved match"
    fi
    has_match || fail "the next start lost the saved match"
}
