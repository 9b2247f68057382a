#!/bin/sh
# The programs with their output a pipe whose reader has gone (as under a pager or a log reader that
# quit): BrokenPipe.sh CONTENT GAME DEVSERVER PACKER LEVELGEN SERVERCONTENT PLAY BUILD. What they
# write is dropped, and each ends with the status it would have had, never by the signal of the
# broken pipe (141); scripts/play (PLAY, over the build folder BUILD) leaves no server behind.
set -u
content="$1"
game="$2"
devserver="$3"
packer="$4"
levelgen="$5"
servercontent="$6"
play="$7"
build="$8"
name="broken-pipe"
work=$(mktemp -d "${TMPDIR:-/tmp}/duel-broken-pipe.XXXXXX") || exit 1
server=""
cleanup() {
    [ -n "$server" ] && kill -9 "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "$name: $*"
    exit 1
}

# Opens fd 4 on a pipe with no reader left: the pipe is opened for reading and writing first, so
# that opening it for writing does not wait, and the reading end is closed before anything runs.
mkfifo "$work/pipe" || fail "cannot make a pipe"
exec 3<>"$work/pipe"
exec 4>"$work/pipe"
exec 3<&-

# expect STATUS WHAT COMMAND...: COMMAND, its output the broken pipe, ends with STATUS.
expect() {
    want=$1
    what=$2
    shift 2
    "$@" >&4 2>&4
    status=$?
    [ "$status" -eq 141 ] && fail "$what: ended by the broken pipe"
    [ "$status" -eq "$want" ] || fail "$what: exited $status, not $want"
}

expect 2 "the game given a bad flag" "$game" --no-such-flag
# The shipped content less its font: the game names the file it could not read, then plays on with
# the system's copy.
mkdir "$work/content"
for entry in "$content"/*; do
    [ "$(basename "$entry")" = fonts ] || ln -s "$entry" "$work/content/" || fail "cannot link $entry"
done
expect 0 "a headless run" "$game" --headless --frames 30 --offline --data-dir "$work/profile" \
    --content-dir "$work/content"
expect 1 "the packer without its flags" "$packer"
expect 1 "the level generator without its folder" "$levelgen"
expect 2 "the server content maker given a bad flag" "$servercontent" --no-such-flag

# The dev server writes its address once it listens; it serves on, and a termination stops it as
# ever.
"$devserver" >&4 2>&4 &
server=$!
listens() {
    for fd in /proc/"$server"/fd/*; do
        link=$(readlink "$fd" 2>/dev/null) || continue
        case "$link" in
            socket:*)
                inode=${link#socket:[}
                inode=${inode%]}
                # state 0A is LISTEN
                awk -v inode="$inode" '$4 == "0A" && $10 == inode { found = 1 } END { exit !found }' \
                    /proc/net/tcp /proc/net/tcp6 && return 0
                ;;
        esac
    done
    return 1
}
tenths=600
until listens; do
    kill -0 "$server" 2>/dev/null || break
    tenths=$((tenths - 1))
    [ "$tenths" -le 0 ] && fail "the dev server never listened"
    sleep 0.1
done
sleep 0.2
kill -TERM "$server" 2>/dev/null
wait "$server"
status=$?
server=""
[ "$status" -eq 141 ] && fail "the dev server: ended by the broken pipe"
[ "$status" -eq 0 ] || fail "the dev server: exited $status, not 0"

# scripts/play, as `make play` piped to a pager that quit: the game plays against the dev server,
# and the server goes when the game ends.
expect 0 "scripts/play" "$play" "$build" --headless --frames 120 --data-dir "$work/played"
for cmdline in /proc/[0-9]*/cmdline; do
    tr '\0' ' ' <"$cmdline" 2>/dev/null | grep -qF -- "--state $work/played-devserver" &&
        fail "scripts/play left its dev server running (${cmdline%/cmdline})"
done
echo "$name: every program ended with its own status"
