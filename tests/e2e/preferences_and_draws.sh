#!/usr/bin/env bash
# The game leaves its preferences when it ends, and tolm-sim prints the generator's first draws.
set -euo pipefail
game="$1"
bin="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$game"/. "$work"/
rm -f "$work/tolm.prf"
printf 'key Esc\nwait 100\nkey Alt+X\n' >"$work/quit.txt"
(cd "$work" && TOLM_BACKEND=headless TOLM_SCRIPT="$work/quit.txt" ./tolm </dev/null)
test -s "$work/tolm.prf" || { echo "tolm.prf was not written"; exit 1; }
expected=$'5540\n221838220\n695693412\n1410949376\n822182988'
actual="$("$bin/tolm-sim" --seed 1 --draws 5)"
[ "$actual" = "$expected" ] || { echo "tolm-sim draws differ: $actual"; exit 1; }
echo "startup ok"
