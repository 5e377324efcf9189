#!/usr/bin/env bash
# The battle's side screens run headless in a copy of the game directory through tolm-sim
# --side-screen: scripted mouse and keys change the crew, mend damage and set the options,
# whose values are found in tolm.prf after the run; every screen takes its shots.
set -euo pipefail
game="$1"
bin="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$game"/. "$work"/
rm -f "$work/tolm.prf"
cd "$work"
scenario=SCENARIO/TOLM0007.scn
status=0
run() {  # SCREEN SCRIPT [ARGS...]: the screen's output
  local screen="$1" script="$2"
  shift 2
  printf '%s\n' "$script" >"$screen.txt"
  TOLM_BACKEND=headless TOLM_SCRIPT="$screen.txt" "$bin/tolm-sim" --scenario "$scenario" --seed 7 \
    --side-screen "$screen" "$@" 2>"$screen.err"
}
expect() {  # ACTUAL WANTED LABEL
  if [[ "$1" != *"$2"* ]]; then
    echo "$3: wanted \"$2\" in: $1"
    status=1
  fi
}
press() {  # X Y [BUTTON]: a press and release with the mouse resting there first
  printf 'move %s %s\nwait 100\ndown %s\nwait 50\nup %s\nwait 300\n' "$1" "$2" "${3:-left}" "${3:-left}"
}

# Guns as the source, ten percent to the boarding party with the right button, one percent
# aloft with the key, then the next ship and back.
crew="$(run crew "wait 300
shot crew_open.png
$(press 100 340)
$(press 200 150 right)
key a
wait 300
shot crew_moved.png
key Right
wait 300
key Left
wait 300
key Esc")"
expect "$crew" "ship BONHOMME RICHARD: guns 300 aloft 42 boarding 38" "crew screen"

# The computer fights six turns; 30% of each crew goes to repairs, and the screen mends what
# is clicked, or the notice mends a single item.
repairs="$(run repairs "wait 300
shot repairs_open.png
$(press 320 380)
wait 300
key Enter
wait 300
key Alt+X
wait 300
key Enter
wait 300
key Alt+X
wait 300
key Alt+X" --turns 6)"
# (How many depends on the battle's damage; at least the clicked one.)
if ! grep -Eq "units mended: [1-9]" <<<"$repairs"; then
  echo "repair screen mended nothing: $repairs"
  status=1
fi

# Music slider dragged to its right end, grid on, scroll speed fast, plotting speed slow.
options="$(run options "wait 300
move 330 179
wait 100
down
wait 50
move 363 179
wait 50
up
wait 100
$(press 305 268)
$(press 360 298)
$(press 300 313)
shot options.png
key Enter")"
expect "$options" "music 10 orders 5 combat 10 grid 1 scroll 2 plot 0" "options dialog"
prefs="$(od -An -tu1 -N9 tolm.prf | tr -s ' ')"
expect "$prefs" " 10 2 1 5 10 1 2 0 2" "tolm.prf"

# A battle fought to its end shows both tables; Done leaves.
endgame="$(run endgame "wait 300
shot endgame.png
move 540 460
wait 100
key Alt+X" --turns 60)"
expect "$endgame" "winner side" "end-of-battle screen"

for shot in crew_open crew_moved repairs_open options endgame; do
  test -s "$shot.png" || { echo "no shot $shot.png"; status=1; }
done
exit $status
