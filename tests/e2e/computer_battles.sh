#!/bin/bash
# Golden computer-against-computer battles: tolm-sim --ai on shipped scenarios with fixed
# seeds must give the checked-in transcript exactly, and the same twice over.
#
# After a deliberate change to the opponent or the rules, write the new transcripts with
#   TOLM_UPDATE_GOLDEN=1 ctest -R e2e.computer_battles
# (from the build directory), read the differences with git diff, and commit them.
set -u
game_dir=$1
bin_dir=$2
golden_dir=$(dirname "$0")/golden
# shellcheck source=support/golden.sh
. "$(dirname "$0")/support/golden.sh"
status=0
runs=(
  "TOLM0000.scn 1"
  "TOLM0003.scn 7"
)
for run in "${runs[@]}"; do
  read -r file seed <<<"$run"
  expected="$golden_dir/ai-${file%.scn}-seed$seed.txt"
  actual=$(cd "$game_dir" && "$bin_dir/tolm-sim" --scenario "SCENARIO/$file" --seed "$seed" --ai) || {
    echo "tolm-sim --ai failed on $file"
    status=1
    continue
  }
  case "$(printf '%s\n' "$actual" | tail -n 1)" in
    "result: winner="*) ;;
    *) echo "no result line for $file seed $seed"; status=1 ;;
  esac
  check_golden "$expected" "$actual" "golden computer battle $file seed $seed"
  again=$(cd "$game_dir" && "$bin_dir/tolm-sim" --scenario "SCENARIO/$file" --seed "$seed" --ai)
  check_repeat "$actual" "$again" "$file seed $seed"
done
exit $status
