#!/usr/bin/env bash
# The scenario builder with the game binary headless: from the cabin to the new-scenario
# screen, Create, two classes added to each side, a ship renamed, one ship turned by a tap and
# another chosen and dragged across the map, a crew made elite, the wind's strength, direction
# and change stepped, a history written, and the scenario saved under a title. It appears in
# the list and reads back, with an independent reader, with exactly those ships, places, crews
# and history; chosen in the list and begun, its battle opens and is saved, and the saved
# battle holds the same ships in the same places. Then it is edited: a ship deleted and the
# scenario saved over itself, and the file is read once more.
set -uo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$game" "$work/game"
rm -f "$work/game/tolm.prf"
cd "$work/game"
ls SCENARIO/*.scn >"$work/before"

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
  # A tap on the first only chooses it; held, the press drags it 100 yards east and 85 north.
  press 200 235
  printf 'move 200 235\nwait 50\ndown\nwait 300\nmove 260 200\nwait 50\nmove 300 150\nwait 50\nup\nwait 100\n'
  # Its crew, chosen in the ship list, two steps up from average in the crew chooser: elite.
  press 380 385; press 580 377; press 320 330; press 320 330; press 300 428
  # Side 2: its flag steps it to French; two classes again.
  press 500 190; press 60 385; press 85 467; press 60 400; press 85 467
  # The wind one step stronger; the wind panel in use, Alt+D and Alt+C step its direction
  # (East to NorthEast) and its change (5 to 4) back.
  press 570 280
  printf 'key Alt+D\nwait 100\nkey Alt+C\nwait 100\n'
  # The history, two lines, recorded.
  printf 'key Alt+B\nwait 300\ntype Perry meets Barclay.\nkey Enter\ntype Two ships a side.\nkey Alt+R\nwait 300\n'
  # Save with a title and Quit; in the list the new scenario is chosen and begun; in its
  # battle the game is saved under a title of its own, and the battle left.
  printf 'key Alt+S\nwait 300\ntype Lake Erie\nkey Enter\nwait 500\nkey Alt+X\nwait 1000\nshot list.pcx\n'
  press 40 175
  printf 'key Enter\nwait 2000\nshot battle.pcx\nkey Alt+S\nwait 300\nkey End\n'
  for _ in $(seq 25); do echo "key Backspace"; done
  printf 'type Lake Erie fought\nkey Enter\nwait 500\n'
  printf 'key Alt+X\nwait 1000\nkey Alt+X\n'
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

# The scenario file that the list gives the title "Lake Erie", or (with --game) the saved
# battle of that title: the wind (strength, direction bit, change threshold), the history, and
# each ship with its place east and north of ALLIANCE.
read_scenario() {
  python3 - "$here/read_game_files.py" "$work/game/SCENARIO" "${1:-}" <<'PY'
import sys, glob, struct
src = open(sys.argv[1]).read()
exec(src[:src.index("if sys.argv[1]=='--game'")])
found = []
if sys.argv[3] == '--game':
    for path in sorted(glob.glob(sys.argv[2] + '/*.res')):
        title, status, ships = read_game(path)
        if title == 'Lake Erie fought':
            found.append(ships)
    assert len(found) == 1, len(found)
    print('turn %d running %d' % (status['turn'], status['running']))
else:
    for path in sorted(glob.glob(sys.argv[2] + '/*.scn')):
        title, desc, status, ships = read_scn(path)
        if title == 'Lake Erie':
            found.append(ships)
            data = open(path, 'rb').read()
            change = struct.unpack_from('<bbbBbbbBbbBh', data, struct.unpack_from('<I', data, 0)[0])[8]
            print('wind %d from %d change %d sides %d %d' % (status[1], status[2], change, status[3], status[4]))
            print('history %r' % desc.rstrip(b'\0').decode('latin1'))
    assert len(found) == 1, len(found)
ships = found[0]
home = [s for s in ships if s[-2] == 'ALLIANCE'] or ships[:1]
hx, hy = home[0][7], home[0][8]
for s in ships:
    print('ship %s side %d rate %d heading %d crew %d at %d,%d' % (s[-2], s[10], s[2], s[9], s[5], s[7] - hx, s[8] - hy))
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
[ "$(ls SCENARIO/*.scn | diff "$work/before" - | grep -c '^>')" = 1 ] || { echo "no new scenario file"; exit 1; }
made="ship ESSEX side 1 rate 5 heading 1 crew 5 at 100,185
ship ALLIANCE side 1 rate 5 heading 128 crew 3 at 0,0
ship VILLE DE PARIS side 2 rate 1 heading 1 crew 3 at 0,-100
ship GLORIEUX side 2 rate 3 heading 1 crew 3 at 0,-200"
expect "$(read_scenario)" "wind 4 from 2 change 4 sides 2 2
history 'Perry meets Barclay.\rTwo ships a side.'
$made" "the scenario made"
[ -f battle.pcx ] || { echo "no shot of the battle screen"; exit 1; }
expect "$(read_scenario --game)" "turn 1 running 1
$made" "the battle begun on it"

play "$work/edit.txt"
# Saved over the old file: still one more than before, and ESSEX gone; the last ship took its
# place in the builder, and the file holds side 1 first.
[ "$(ls SCENARIO/*.scn | diff "$work/before" - | grep -c '^>')" = 1 ] || { echo "the edited scenario was not saved over the old"; exit 1; }
expect "$(read_scenario)" "wind 4 from 2 change 4 sides 1 2
history 'Perry meets Barclay.\rTwo ships a side.'
ship ALLIANCE side 1 rate 5 heading 128 crew 3 at 0,0
ship GLORIEUX side 2 rate 3 heading 1 crew 3 at 0,-200
ship VILLE DE PARIS side 2 rate 1 heading 1 crew 3 at 0,-100" "the scenario edited"
echo "scenario builder: made, listed, begun, edited and read back"
