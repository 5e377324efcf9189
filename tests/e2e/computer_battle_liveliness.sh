#!/bin/bash
# Computer-against-computer battles must stay battles: tolm-sim --ai on a spread of shipped
# scenarios and seeds must end with a result line, no ship may lie head to wind for more than
# two turns running, and enemies within 1000 yards of each other may not go more than nine
# turns running without any ship's hull, rigging, crew or guns changing (how the turns are
# counted is written at the top of support/battle_measures.py). A ship that cannot fall off
# from head to wind (once 38 turns running in TOLM0008 seed 6) or a chaser that never brings a
# broadside to bear (once 77 silent turns in TOLM0000 seed 24) breaks a limit at once.
#
# Every battle listed keeps well inside the limits today. A change to the rules or the
# opponent draws the random numbers differently and so fights other battles: then print the
# figures of many seeds with
#   python3 tests/e2e/support/battle_measures.py build/bin/tolm-sim build/game TOLM0008.scn:1 ...
# (no limits given), and list again battles that keep inside them, as for a golden run.
set -u
game_dir=$1
bin_dir=$2
battles=(
  TOLM0000.scn:1 TOLM0000.scn:24
  TOLM0001.scn:3 TOLM0001.scn:11
  TOLM0002.scn:12 TOLM0002.scn:13
  TOLM0003.scn:1 TOLM0003.scn:7
  TOLM0004.scn:4 TOLM0004.scn:13
  TOLM0005.scn:4 TOLM0005.scn:14
  TOLM0006.scn:3 TOLM0006.scn:15
  TOLM0007.scn:5 TOLM0007.scn:12
  TOLM0008.scn:5 TOLM0008.scn:6 TOLM0008.scn:12 TOLM0008.scn:25
  TOLM0009.scn:2 TOLM0009.scn:7
)
python3 "$(dirname "$0")/support/battle_measures.py" --max-head-to-wind 2 --max-silent 9 \
  "$bin_dir/tolm-sim" "$game_dir" "${battles[@]}"
