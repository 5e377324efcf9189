#!/usr/bin/env bash
# A cruise played from the cabin with the game binary headless: the campaign screen, a new
# captain for the second ship of the list, Begin, OK through the days (a press on OK's place
# sails away or flees when a sail is sighted, and a battle that starts is fought and comes
# back to the logbook), Ship's Status, Save Campaign, Save Log, Quit without saving the
# working copy; then the captain resumed from the campaign screen, a day sailed, and Quit.
# Afterwards SCENARIO/ holds the saved campaign alone, with its header marked saved, and
# LOGS/ the report.
set -uo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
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
  for _ in 1 2 3 4 5 6; do press 460 462; done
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
exit $status
