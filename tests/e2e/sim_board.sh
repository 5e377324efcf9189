#!/bin/bash
# tolm-sim --board draws a 640x480 PNG of the sea board for every shipped scenario at every
# zoom level, flat and raised, and in the bird's-eye view, and refuses a zoom level off the scale.
set -euo pipefail
game=$1
bin=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/support/game_copy.sh"
copy_game "$game" "$scratch/game"
cd "$scratch/game"
# Width and height from a PNG's header.
size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }
for scenario in SCENARIO/TOLM00*.scn; do
  name=$(basename "$scenario" .scn)
  for zoom in -2 -1 0 1 2; do
    for view in "" --3d; do
      out="$scratch/$name$zoom$view.png"
      "$bin/tolm-sim" --scenario "$scenario" --seed 3 --board "$out" --zoom "$zoom" $view
      [ "$(size "$out")" = "640x480" ]
    done
  done
  "$bin/tolm-sim" --scenario "$scenario" --seed 3 --board "$scratch/$name-bird.png" --birdseye --turns 1
  [ "$(size "$scratch/$name-bird.png")" = "640x480" ]
done
# The same seed and turns draw the same board.
"$bin/tolm-sim" --scenario SCENARIO/TOLM0008.scn --seed 5 --turns 2 --3d --board "$scratch/a.png"
"$bin/tolm-sim" --scenario SCENARIO/TOLM0008.scn --seed 5 --turns 2 --3d --board "$scratch/b.png"
cmp "$scratch/a.png" "$scratch/b.png"
if "$bin/tolm-sim" --scenario SCENARIO/TOLM0000.scn --seed 1 --board "$scratch/c.png" --zoom 3 2>/dev/null; then exit 1; fi
[ ! -e "$scratch/c.png" ]
