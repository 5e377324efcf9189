#!/usr/bin/env bash
# The data tools refuse what the game's files cannot hold, so the build fails on it.
set -uo pipefail
bin="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

# expect NAME EXPECTED-CODE TEXT-ON-STDERR COMMAND...
expect() {
  local name="$1" expected="$2" text="$3"
  shift 3
  "$@" >"$work/out" 2>"$work/err"
  local code=$?
  if [ "$code" -ne "$expected" ] || ! grep -q -- "$text" "$work/err"; then
    echo "FAIL $name: exit code $code"; cat "$work/err"; failures=$((failures + 1))
  else
    echo "ok   $name"; passed=$((passed + 1))
  fi
}

printf 'P' >"$work/a.pcx"
printf '0  CANCEL.PCX a.pcx\n11 X.PCX a.pcx\n' >"$work/overlap.txt"
expect "name-file entries that overlap" 1 "overlaps" \
  "$bin/tolm-imagelib" "$work/overlap.txt" "$work/LIB" "$work"
printf '0 LONGER_THAN_12.PCX a.pcx\n' >"$work/long.txt"
expect "a directory name over 12 characters" 1 "longer than 12" \
  "$bin/tolm-imagelib" "$work/long.txt" "$work/LIB" "$work"
printf '0 A.PCX missing.pcx\n' >"$work/missing.txt"
expect "a picture that is not there" 1 "no picture" \
  "$bin/tolm-imagelib" "$work/missing.txt" "$work/LIB" "$work"

printf '0 %0101d\n' 0 >"$work/long.msg.txt"
expect "a message longer than its slot" 1 "at most 100" \
  "$bin/tolm-msgc" "$work/long.msg.txt" 101 "$work/x.msg"
printf '3 carriage\\x0dreturn\n' >"$work/cr.msg.txt"
expect "a carriage return in a message" 1 "cannot carry" \
  "$bin/tolm-msgc" "$work/cr.msg.txt" 101 "$work/x.msg"
printf '1 fine\n1 again\n' >"$work/twice.msg.txt"
expect "one record number twice" 1 "given twice" \
  "$bin/tolm-msgc" "$work/twice.msg.txt" 101 "$work/x.msg"

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
