#!/bin/sh
# A corpus replay takes folders and single files (a reproducer) alike, and names a path it cannot
# read with status 2 rather than aborting: ReplayArguments.sh REPLAY CORPUS_FOLDER
set -u
replay="$1"
corpus="$2"
work=$(mktemp -d "${TMPDIR:-/tmp}/duel-replay-args.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
seed=$(find "$corpus" -maxdepth 1 -type f | head -n 1)
[ -n "$seed" ] || { echo "replay-args: no seed in $corpus"; exit 1; }
fail() { echo "replay-args: $1"; cat "$work/out"; exit 1; }

"$replay" "$seed" >"$work/out" 2>&1 || fail "a single file was not replayed"
grep -q "replayed 1 inputs" "$work/out" || fail "a single file was not counted"
"$replay" "$corpus" "$seed" >"$work/out" 2>&1 || fail "a folder and a file were not replayed"

for bad in "$work/missing" "$work/missing/below"; do
    "$replay" "$bad" >"$work/out" 2>&1
    status=$?
    [ "$status" -eq 2 ] || fail "$bad gave status $status, not 2"
    grep -q "cannot read" "$work/out" || fail "$bad was not named"
done
exit 0
