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

# Every record the screens read must hold a text: the cabin's captions 0, 202, 303, 404, 505.
printf '0 Quit\n2 New\n4 Resume\n5 Modem\n' >"$work/gap.msg.txt"
"$bin/tolm-msgc" "$work/gap.msg.txt" 101 "$work/gap.msg"
expect "a record a screen reads is missing" 1 "no text at offset 303" \
  "$bin/tolm-msgcheck" "$work/gap.msg" "$work/stamp"
printf '0 Quit\n2 New\n3 Campaign\n4 Resume\n5 Modem\n' >"$work/full.msg.txt"
"$bin/tolm-msgc" "$work/full.msg.txt" 101 "$work/full.msg"
if "$bin/tolm-msgcheck" "$work/full.msg" "$work/stamp" && [ -e "$work/stamp" ]; then
  echo "ok   every record a screen reads is there"; passed=$((passed + 1))
else
  echo "FAIL every record a screen reads is there"; failures=$((failures + 1))
fi

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
