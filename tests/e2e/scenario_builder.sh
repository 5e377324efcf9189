#!/usr/bin/env bash
# The scenario builder with the game binary headless: from the cabin to the new-scenario
# screen, Create, two classes added to each side, a ship renamed, a ship turned by a tap, the
# wind's strength stepped, and the scenario saved under a title. It appears in the list and
# reads back, with an independent reader, with exactly those ships. Then it is edited: a ship
# deleted and the scenario saved over itself, and the file is read once more.
set -uo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$game" "$work/game"
rm -f "$work/game/tolm.prf"
cd "$work/game"
ls SCENARIO >"$work/before"

# A press is held a moment, as a hand holds it.
press() { printf 'move %s %s\nwait 50\ndown\nwait 30\nup\nwait 100\n' "$1" "$2"; }
{
  printf 'wait 1000\nkey Esc\nwait 300\nkey Alt+N\nwait 300\nkey Alt+C\nwait 1500\n'
  # Side 1 (American): the first and the second class of the list.
  press 60 385; press 85 467; press 60 400; press 85 467
  # The first ship renamed.
  press 380 385
  printf 'key Alt+N\nwait 300\nkey End\n'
  for _ in $(seq 25); do echo "key Backspace"; done
  printf 'type Essex\nkey Enter\nwait 300\n'
  # A tap on the current ship (the second) turns it a point anticlockwise.
  press 200 336
  # Side 2: its flag steps it to French; two classes again.
  press 500 190; press 60 385; press 85 467; press 60 400; press 85 467
  # The wind one step stronger, then Save with a title and Quit.
  press 570 280
  printf 'key Alt+S\nwait 300\ntype Lake Erie\nkey Enter\nwait 500\nkey Alt+X\nwait 1000\nshot list.pcx\n'
  printf 'key Alt+X\nwait 500\nkey Alt+X\n'
} >"$work/create.txt"
{
  # Edit it, chosen by its row in the list: delete the first ship of side 1, save over the old
  # file, quit.
  printf 'wait 1000\nkey Esc\nwait 300\nkey Alt+N\nwait 300\n'
  press 40 175
  printf 'key Alt+E\nwait 1500\n'
  press 380 385
  printf 'key Alt+D\nwait 300\nkey Alt+S\nwait 300\ntype Lake Erie\nkey Enter\nwait 300\nkey y\nwait 500\n'
  printf 'key Alt+X\nwait 1000\nkey Alt+X\nwait 500\nkey Alt+X\n'
} >"$work/edit.txt"

# The ships of the scenario file that the list gives the title "Lake Erie".
read_scenario() {
  python3 - "$here/read_game_files.py" "$work/game/SCENARIO" <<'PY'
import sys, glob
src = open(sys.argv[1]).read()
exec(src[:src.index("if sys.argv[1]=='--game'")])
found = []
for path in sorted(glob.glob(sys.argv[2] + '/*.scn')):
    title, _, status, ships = read_scn(path)
    if title == 'Lake Erie':
        found.append((status, ships))
assert len(found) == 1, len(found)
status, ships = found[0]
print('wind %d sides %d %d' % (status[1], status[3], status[4]))
for s in ships:
    print('ship %s side %d rate %d heading %d' % (s[-2], s[10], s[2], s[9]))
PY
}

play() {
  TOLM_BACKEND=headless TOLM_SCRIPT="$1" timeout 120 ./tolm </dev/null >"$work/out" 2>"$work/err"
  local rc=$?
  [ $rc -eq 0 ] || { echo "the game ended with $rc"; cat "$work/err"; exit 1; }
}
expect() {
  if [ "$1" != "$2" ]; then
    echo "$3: expected"; echo "$2"; echo "read"; echo "$1"; exit 1
  fi
}

play "$work/create.txt"
[ -f list.pcx ] || { echo "no shot of the new-scenario list"; exit 1; }
[ "$(ls SCENARIO | diff "$work/before" - | grep -c '^>')" = 1 ] || { echo "no new scenario file"; exit 1; }
expect "$(read_scenario)" "wind 4 sides 2 2
ship ESSEX side 1 rate 5 heading 1
ship ALLIANCE side 1 rate 5 heading 128
ship VILLE DE PARIS side 2 rate 1 heading 1
ship GLORIEUX side 2 rate 3 heading 1" "the scenario made"

play "$work/edit.txt"
# Saved over the old file: still one more than before, and ESSEX gone; the last ship took its
# place in the builder, and the file holds side 1 first.
[ "$(ls SCENARIO | diff "$work/before" - | grep -c '^>')" = 1 ] || { echo "the edited scenario was not saved over the old"; exit 1; }
expect "$(read_scenario)" "wind 4 sides 1 2
ship ALLIANCE side 1 rate 5 heading 128
ship GLORIEUX side 2 rate 3 heading 1
ship VILLE DE PARIS side 2 rate 1 heading 1" "the scenario edited"
echo "scenario builder: made, listed, edited and read back"
