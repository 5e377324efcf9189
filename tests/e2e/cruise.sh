#!/bin/bash
# tolm-sim --cruise sails whole cruises, battles and all, for twenty seeds: each reaches its
# end, every log text is filled in, and the campaign's files are left as the game leaves them.
set -euo pipefail
game=$1
bin=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for f in ship.ref CAMPAIGN.msg moves.def; do cp "$game/$f" "$scratch/"; done
mkdir "$scratch/SCENARIO"
cd "$scratch"
for seed in $(seq 1 20); do
  out=$("$bin/tolm-sim" --cruise --seed "$seed" --captain "Stephen Decatur")
  grep -Eq '^end: state=(10|11) ' <<<"$out" || { echo "seed $seed did not end"; exit 1; }
  if grep -Eq '%s|\?' <<<"$out"; then echo "seed $seed left a placeholder"; exit 1; fi
  stem=$(sed -n 's/^cruise of the .* file \(TOLM[0-9]*\)$/\1/p' <<<"$out")
  for ext in cpn hdr log; do [ -s "SCENARIO/$stem.$ext" ] || { echo "no $stem.$ext"; exit 1; }; done
  entries=$(sed -n 's/^end: .* entries=\([0-9]*\) .*/\1/p' <<<"$out")
  # The log holds its two words and one 60-byte entry per entry written.
  [ "$(stat -c %s "SCENARIO/$stem.log")" -eq $((8 + 60 * entries)) ]
done
grep -q 'Weighed anchor at' <<<"$("$bin/tolm-sim" --cruise --seed 1)"
# A cruise that ended with points left its score for the high-score table: the campaign screen
# of the game merges it on opening, and the captain is in the table it keeps.
ls ./*.~hi >/dev/null
source "$(dirname "${BASH_SOURCE[0]}")/support/game_copy.sh"
copy_game "$game" "$scratch/game"
rm -f "$scratch/game/HISCORES" "$scratch/game/"*.~hi
cp ./*.~hi "$scratch/game/"
printf 'key Esc\nwait 3000\nkey Alt+C\nwait 2000\nkey Esc\nwait 2000\nkey Alt+X\nwait 500\n' >"$scratch/script.txt"
(cd "$scratch/game" && TOLM_BACKEND=headless TOLM_SCRIPT=../script.txt ./tolm >/dev/null 2>&1)
grep -q 'Stephen Decatur' "$scratch/game/HISCORES"
[ -z "$(ls "$scratch/game/"*.~hi 2>/dev/null)" ]
