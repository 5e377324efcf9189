#!/bin/bash
# tolm-sim --info prints a shipped scenario and leaves the game directory as it was.
set -euo pipefail
game=$1
bin=$2
# Run in a copy of its own, so that other tests writing into the game directory meanwhile
# cannot change what is compared.
look=$(mktemp -d)
cp -r "$game/SCENARIO" "$look/"
before=$(ls -R "$look")
out=$(cd "$look" && "$bin/tolm-sim" --info "$look/SCENARIO/TOLM0000.scn")
grep -q '^title: Constitution and Guerriere$' <<<"$out"
grep -q '^turn 1, wind 3 (Normal Breeze) from NW, side 1: 1 ships, side 2: 1 ships$' <<<"$out"
grep -Eq '^ 0 CONSTITUTION +side 1 rate 5 American at \(0,0\) heading NE hull 21 crew 456 guns 25/25 state in play$' <<<"$out"
grep -Eq '^ 1 GUERRIERE +side 2 rate 5 British' <<<"$out"
[ "$(ls -R "$look")" = "$before" ]
rm -rf "$look"
# A damaged file is refused with a message and a failing exit code.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/SCENARIO"
head -c 40 "$game/SCENARIO/TOLM0000.scn" >"$scratch/SCENARIO/TOLM0000.scn"
if "$bin/tolm-sim" --info "$scratch/SCENARIO/TOLM0000.scn" 2>"$scratch/err"; then exit 1; fi
grep -q 'Damaged game file' "$scratch/err"
# What is no game file ends with a message and exit code 1, at once: a directory, an endless
# device, a pipe nobody writes to.
mkfifo "$scratch/PIPE.scn"
mkdir "$scratch/DIR.scn"
for bad in "$scratch/DIR.scn" "$scratch/PIPE.scn" /dev/zero; do
  commands=("--scenario $bad --seed 1 --ai" "--scenario $bad --seed 1 --turns 1")
  [ "$bad" = /dev/zero ] || commands+=("--info $bad")
  for command in "${commands[@]}"; do
    rc=0
    # shellcheck disable=SC2086
    timeout 20 "$bin/tolm-sim" $command >/dev/null 2>"$scratch/err" || rc=$?
    if [ "$rc" != 1 ] || [ ! -s "$scratch/err" ]; then
      echo "tolm-sim $command ended with $rc: $(cat "$scratch/err")"
      exit 1
    fi
  done
done
