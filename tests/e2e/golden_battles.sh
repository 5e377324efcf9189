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
# shellcheck source=support/golden.sh
. "$(dirname "$0")/support/golden.sh"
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
  check_golden "$expected" "$actual" "golden run $file seed $seed"
  again=$("$bin_dir/tolm-sim" --scenario "$game_dir/SCENARIO/$file" --seed "$seed" --turns 10)
  check_repeat "$actual" "$again" "$file seed $seed"
done
exit $status
