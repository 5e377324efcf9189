#!/bin/bash
# Golden battle runs: shipped scenarios played for ten turns of default moves with fixed
# seeds; the text of tolm-sim must match the checked-in transcript exactly.
#
# After a deliberate change to the rules, write the new transcripts with
#   TOLM_UPDATE_GOLDEN=1 ctest -R e2e.golden_battles
# (from the build directory), read the differences with git diff, and commit them.
set -u
game_dir=$1
bin_dir=$2
golden_dir=$(dirname "$0")/golden
status=0
# scenario file, seed
runs=(
  "TOLM0000.scn 1"
  "TOLM0007.scn 42"
  "TOLM0008.scn 3"
)
for run in "${runs[@]}"; do
  read -r file seed <<<"$run"
  expected="$golden_dir/${file%.scn}-seed$seed.txt"
  actual=$("$bin_dir/tolm-sim" --scenario "$game_dir/SCENARIO/$file" --seed "$seed" --turns 10) || {
    echo "tolm-sim failed on $file"
    status=1
    continue
  }
  if [ "${TOLM_UPDATE_GOLDEN:-}" = 1 ]; then
    printf '%s\n' "$actual" >"$expected"
    echo "wrote $expected"
  elif ! diff -u "$expected" <(printf '%s\n' "$actual"); then
    echo "golden run $file seed $seed differs"
    status=1
  fi
  # The same file and seed give the same battle every time.
  again=$("$bin_dir/tolm-sim" --scenario "$game_dir/SCENARIO/$file" --seed "$seed" --turns 10)
  if [ "$again" != "$actual" ]; then
    echo "two runs of $file seed $seed differ"
    status=1
  fi
done
exit $status
