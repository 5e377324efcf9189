#!/bin/bash
# The game's ZModem against the standard Unix programs, both ways, over a pair of pipes:
# files of every awkward size arrive whole, a sender resumes where the receiver already is,
# and a receiver takes one file of a batch and skips the rest.
set -euo pipefail
game=$1
bin=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
pair="python3 $here/support/zpair.py 60 --"
command -v sz >/dev/null && command -v rz >/dev/null || { echo "sz and rz (lrzsz) are needed"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
mkdir ours theirs
for size in 0 1 1023 1024 1025 204800; do
  head -c "$size" /dev/urandom >"f$size"
  $pair sz -q "f$size" -- "$bin/tolm-sim" --zrecv ours 2>/dev/null
  cmp "f$size" "ours/f$size"
  (cd theirs && $pair "$bin/tolm-sim" --zsend "../f$size" -- rz -q -y 2>/dev/null)
  cmp "f$size" "theirs/f$size"
done
# Crash recovery: the receiver holds the first 100000 bytes (zeros here, so that a resend from
# the start would show); our sender goes on from where the receiver asks (it backs off to a
# block boundary, 99328).
head -c 100000 /dev/zero >theirs/f204800
(cd theirs && $pair "$bin/tolm-sim" --zsend ../f204800 -- rz -q -r 2>/dev/null)
cmp <(head -c 99328 /dev/zero) <(head -c 99328 theirs/f204800)
cmp <(tail -c +99329 f204800) <(tail -c +99329 theirs/f204800)
# Our receiver takes one file per session: the second of a batch is skipped.
rm -f ours/*
$pair sz -q f1024 f1 -- "$bin/tolm-sim" --zrecv ours 2>/dev/null || true
[ "$(ls ours)" = "f1024" ]
cmp f1024 ours/f1024
# A hostile name never lands outside the receiving folder.
mkdir -p deep/in
cp f1 deep/evil
(cd deep && $pair sz -q evil -- "$bin/tolm-sim" --zrecv in 2>/dev/null)
[ -f deep/in/evil ] && [ ! -e evil ]
