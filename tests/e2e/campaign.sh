#!/usr/bin/env bash
# A cruise played from the cabin with the game binary headless: the campaign screen, a new
# captain for the second ship of the list, Begin, OK through two days (a press on OK's place
# sails away when a sail is sighted), Ship's Status, Save Campaign, Save Log, Quit without saving the
# working copy; then the captain resumed from the campaign screen, a day sailed, and Quit.
# Afterwards SCENARIO/ holds the saved campaign alone, with its header marked saved, and
# LOGS/ the report.
# Then a battle: a short cruise sailed by tolm-sim, its last entry made a contact with a
# British frigate that accepted battle and the campaign saved so; resumed from the campaign
# screen, OK starts the battle, which the computer fights on the battle screen for both sides
# (Alt+A); the end-of-battle screen leads back to the logbook, where the battle's outcome is
# the new entry, saved and written into a second report.
set -uo pipefail
game=$(cd "$1" && pwd)
bin=$(cd "$2" && pwd)
work="$(mktemp -d)"
trap '[ -n "${TOLM_KEEP:-}" ] || rm -rf "$work"' EXIT
cp -r "$game" "$work/game"
rm -f "$work/game/tolm.prf" "$work/game/"*.pcx "$work/game/SCENARIO/"*.cpn "$work/game/SCENARIO/"*.hdr \
  "$work/game/SCENARIO/"*.log "$work/game/LOGS/"* "$work/game/HISCORES"
status=0

press() {  # a press and release at x y, held a moment as a hand holds it
  printf 'move %s %s\nwait 30\ndown\nwait 30\nup\nwait 200\n' "$1" "$2"
}
{
  printf 'wait 1000\nkey Esc\nwait 300\nkey Alt+C\nwait 300\n'
  printf 'type Jacob Jones\nkey Down\nkey Enter\nwait 500\n'
  # Two presses: OK, then OK or Sail Away; the Argus (rate 7) never meets an enemy off her
  # harbour, so no battle can start before the second OK after a flight.
  for _ in 1 2; do press 460 462; done
  printf 'key s\nwait 300\nkey Esc\nwait 300\n'           # Ship's Status and back
  printf 'key Alt+S\nwait 300\nkey Enter\nwait 300\n'     # Save Campaign under the captain's name
  press 100 460                                         # Save Log
  printf 'type CRUISE1\nkey Enter\nwait 300\n'
  printf 'key Alt+X\nwait 300\nkey Alt+N\nwait 300\n'     # Quit, not saving again
  printf 'key Alt+R\nwait 300\nkey Enter\nwait 500\n'     # resume the saved captain
  press 460 462
  printf 'key Alt+X\nwait 300\nkey Alt+N\nwait 300\n'
  printf 'key Esc\nwait 300\nkey Alt+X\n'                 # to the cabin, and leave the ship
} >"$work/script.txt"

(cd "$work/game" && TOLM_BACKEND=headless TOLM_SCRIPT="$work/script.txt" timeout 120 ./tolm </dev/null \
  >"$work/out" 2>"$work/err")
code=$?
if [ "$code" -ne 0 ]; then
  echo "FAIL: the game ended with $code"; cat "$work/err"; status=1
fi
cd "$work/game"
cpn=$(ls SCENARIO/*.cpn 2>/dev/null | wc -l)
[ "$cpn" -eq 1 ] || { echo "FAIL: $cpn campaign files, not the saved one alone"; ls SCENARIO; status=1; }
stem=$(ls SCENARIO/*.cpn 2>/dev/null | head -1 | sed 's/\.cpn$//')
for ext in hdr log; do
  [ -s "$stem.$ext" ] || { echo "FAIL: the saved campaign has no .$ext"; status=1; }
done
# The header's state block follows the 6-byte date; its fifth byte is the saved mark.
saved=$(od -An -tu1 -j10 -N1 "$stem.hdr" 2>/dev/null | tr -d ' ')
[ "$saved" = 1 ] || { echo "FAIL: the saved campaign's header is not marked saved ($saved)"; status=1; }
if [ -s LOGS/CRUISE1 ]; then
  grep -q "Jacob Jones" LOGS/CRUISE1 || { echo "FAIL: the report does not name the captain"; status=1; }
  grep -q "1812" LOGS/CRUISE1 || { echo "FAIL: the report has no dated entry"; status=1; }
else
  echo "FAIL: no report LOGS/CRUISE1"; ls LOGS; status=1
fi
[ "$status" -eq 0 ] && echo "ok   a cruise from the cabin, saved, reported and resumed"

# ---- The battle.
cd "$work"
rm -rf battle && cp -r "$game" battle
rm -f battle/tolm.prf battle/SCENARIO/*.cpn battle/SCENARIO/*.hdr battle/SCENARIO/*.log battle/LOGS/* battle/HISCORES
(cd battle && "$bin/tolm-sim" --cruise --seed 3 --days 6 --captain "Jacob Jones" >"$work/sim.txt") ||
  { echo "FAIL: tolm-sim could not sail the short cruise"; exit 1; }
grep -q "battles=0" "$work/sim.txt" || { echo "FAIL: the short cruise already fought"; exit 1; }
python3 - battle/SCENARIO/TOLM0000 <<'PY'
import struct, sys
stem = sys.argv[1]
hdr = bytearray(open(stem + '.hdr', 'rb').read())
hdr[6], hdr[7], hdr[10], hdr[11] = 8, 1, 1, 255  # ready for battle, accepted, saved, no battle yet
open(stem + '.hdr', 'wb').write(hdr)
log = bytearray(open(stem + '.log', 'rb').read())
at, slot = len(log) - 60, 257
struct.pack_into('<I', log, at + 6, 0 * slot)  # approached a contact...
struct.pack_into('<12i', log, at + 10, 4 * slot, 4, 4, *[0] * 9)  # ...of warship 4; battle offered and accepted
log[at + 58], log[at + 59] = 2, 0
open(stem + '.log', 'wb').write(log)
PY
{
  printf 'wait 1000\nkey Esc\nwait 300\nkey Alt+C\nwait 300\nkey Alt+R\nwait 300\nkey Enter\nwait 500\n'
  press 475 462                                          # OK: to quarters
  printf 'wait 3000\nkey Alt+A\nwait 500\nkey Enter\n'   # the computer fights for us too
  for _ in $(seq 1 400); do printf 'wait 3000\nkey Enter\n'; done
  printf 'key Alt+X\nwait 2000\n'                          # the end-of-battle screen's Done
  printf 'key s\nwait 300\nkey Esc\nwait 300\n'
  # Saved under the captain's name again: the old saved copy is overwritten (Yes).
  printf 'key Alt+S\nwait 300\nkey Enter\nwait 300\nkey Alt+Y\nwait 300\n'
  press 100 460
  printf 'type CRUISE2\nkey Enter\nwait 300\n'
  printf 'key Alt+X\nwait 300\nkey Alt+N\nwait 300\nkey Esc\nwait 300\nkey Alt+X\n'
} >"$work/battle.txt"
(cd battle && TOLM_BACKEND=headless TOLM_SCRIPT="$work/battle.txt" timeout 300 ./tolm </dev/null \
  >"$work/out" 2>"$work/err")
code=$?
if [ "$code" -ne 0 ]; then
  echo "FAIL battle: the game ended with $code"; cat "$work/err"; status=1
fi
cd battle
saved=$(ls SCENARIO/*.cpn 2>/dev/null | head -1 | sed 's/\.cpn$//')
count=$(ls SCENARIO/*.cpn 2>/dev/null | wc -l)
if [ "$count" -ne 1 ]; then
  echo "FAIL battle: $count campaigns after the battle, not the one saved over the old"; ls SCENARIO; status=1
else
  state=$(od -An -tu1 -j6 -N1 "$saved.hdr" | tr -d ' ')
  entries=$(od -An -tu4 -j20 -N4 "$saved.hdr" | tr -d ' ')
  case "$state" in 1|10|11) ;; *) echo "FAIL battle: the cruise is in state $state after the battle"; status=1;; esac
  [ "$entries" -ge 6 ] || { echo "FAIL battle: the battle's outcome was not logged ($entries entries)"; status=1; }
fi
[ -s LOGS/CRUISE2 ] || { echo "FAIL battle: no report LOGS/CRUISE2"; status=1; }
[ "$status" -eq 0 ] && echo "ok   a battle of the cruise fought on the battle screen and taken back into the log"
exit $status
