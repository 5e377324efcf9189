#!/usr/bin/env bash
# Whole cruises sailed from the cabin with the game binary headless, to their very end, by the
# same few inputs given over and over whatever each day brings:
# - a press where OK lies on the logbook's page (OK when it is offered, else the choice
#   button under it); on the battle screen that is End Turn;
# - Alt+A, so that the computer fights a battle for both sides (pressed again during the
#   battle it hands the ship back for a turn, which the press ends, and the next one takes
#   her again);
# - Esc, which leaves the end-of-battle screen and means nothing on the logbook;
# - Enter, which closes the box that tells of a repair;
# - a press on each item of the carpenter's report, which asks for the repair of the turn
#   whenever the crew has men on repairs, the computer's or not: the points lie on nothing
#   of the logbook or the battle screen that acts on a press.
# Once the cruise is over the press closes the book on its final page; after that the inputs
# do nothing more.
# The first captain approaches every sail and offers battle to every enemy, so his cruise ends
# in a battle, or by the calendar with battles behind him; his score must reach the campaign
# screen's table of high scores. The second sails away from every sail and flees every enemy,
# so his cruise ends by the calendar, or in a battle the enemy forced on him. Each closed book
# must be the final page of the golden frames, exactly; it is reported (Save Log) and saved,
# and the captain quits. The first one's finished log is opened again and closed once more,
# which must not score his cruise a second time. Then the game goes back to the cabin and
# ends.
# A headless run always starts from the same seed, so these are the same two cruises every
# time; the inputs do not rely on what they meet.
# TOLM_KEEP=DIR keeps the run in DIR, with a screenshot of every round, to be looked at.
set -uo pipefail
game=$(cd "$1" && pwd)
golden="$(cd "$(dirname "${BASH_SOURCE[0]}")/../golden" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/support/game_copy.sh"
if [ -n "${TOLM_KEEP:-}" ]; then
  work=$TOLM_KEEP
  rm -rf "$work" && mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
copy_game "$game" "$work/game"
rm -f "$work/game/SCENARIO/"*.cpn "$work/game/SCENARIO/"*.hdr "$work/game/SCENARIO/"*.log "$work/game/LOGS/"* \
  "$work/game/HISCORES" "$work/game/"*.~hi
shots="$work/shots"
mkdir -p "$shots"
shot() { [ -n "${TOLM_KEEP:-}" ] && printf 'shot %s/%s.png\n' "$shots" "$1"; return 0; }
bold="Jacob Jones"
wary="Stephen Decatur"
status=0
fail() { echo "FAIL: $*"; status=1; }

press() {  # a press and release at x y, held a moment as a hand holds it
  printf 'move %s %s\nwait 30\ndown\nwait 30\nup\nwait 200\n' "$1" "$2"
}
# One captain's cruise: STEPS rounds of the inputs with the press at x X (475 takes OK or the
# choice's Accept, 460 OK or its Decline), the final page, and its report.
cruise() {
  local name=$1 x=$2 steps=$3 report=$4
  for i in $(seq 1 "$steps"); do
    shot "$(printf '%s%03d' "$name" "$i")"  # what the press acts on
    press "$x" 462
    printf 'key Alt+A\nwait 300\nkey Esc\nwait 300\nkey Enter\nwait 1000\n'
    # The fore, main and mizzen sails, the port cannon and carronades, the starboard
    # carronades and cannon, the hull.
    for xy in "100 14" "300 38" "500 14" "100 283" "257 283" "380 283" "625 283" "250 400"; do press $xy; done
  done
  printf 'shot %s/%s_final_page.pcx\n' "$work" "$name"  # the closed book, always looked at
  press 100 460  # Save Log, on the closed book
  printf 'type %s\nkey Enter\nwait 300\n' "$report"
}
{
  printf 'wait 1000\nkey Esc\nwait 300\nkey Alt+C\nwait 300\n'
  shot campaign_before
  printf 'type %s\nkey Enter\nwait 500\n' "$bold"  # the Adams
  shot bold_first_page
  cruise bold 475 80 BOLD
  printf 'key Alt+S\nwait 300\nkey Enter\nwait 300\n'  # saved under the captain's name
  printf 'key Alt+X\nwait 300\nkey Alt+N\nwait 1000\n'
  shot campaign_bold_done
  # The finished log opened again: its last page, and OK closes the book once more.
  printf 'key Alt+R\nwait 300\nkey Enter\nwait 500\n'
  shot bold_reopened
  press 475 462
  shot bold_reclosed
  printf 'key Alt+X\nwait 300\nkey Alt+N\nwait 1000\n'
  printf 'type %s\nkey Down\nkey Enter\nwait 500\n' "$wary"  # the Argus
  cruise wary 460 150 WARY
  printf 'key Alt+S\nwait 300\nkey Enter\nwait 300\n'  # saved under the captain's name
  printf 'key Alt+X\nwait 300\nkey Alt+N\nwait 1000\n'
  shot campaign_wary_done
  printf 'key Esc\nwait 300\nkey Alt+X\n'
} >"$work/script.txt"

(cd "$work/game" && TOLM_BACKEND=headless TOLM_SCRIPT="$work/script.txt" timeout 120 ./tolm </dev/null \
  >"$work/out" 2>"$work/err")
code=$?
[ "$code" -eq 0 ] || { fail "the game ended with $code"; tail -5 "$work/err"; }

# Each cruise closed its book: the final page, exactly as its golden frame shows it.
for name in bold wary; do
  cmp -s "$work/${name}_final_page.pcx" "$golden/logbook_final.pcx" ||
    fail "the $name captain's book did not close on the final page"
done
cd "$work/game"
# A report's lines are wrapped: its words are looked for across them.
report_says() { tr -s ' \r\n' ' ' <"LOGS/$1" | grep -Eqi "$2"; }
for report in BOLD WARY; do
  if [ -s "LOGS/$report" ]; then
    captain=$bold && [ "$report" = WARY ] && captain=$wary
    grep -q "$captain" "LOGS/$report" || fail "the report $report does not name $captain"
    report_says "$report" "ends the cruise|cruise is at an end" || fail "the report $report does not tell the end"
  else
    fail "no report LOGS/$report"
  fi
done
# Each score went through its exchange file into the campaign screen's table (the score is the
# one the report gives under the captain's name); a cruise that ended with no score left none.
table=$(python3 - HISCORES <<'PY'
import struct, sys
try:
    b = open(sys.argv[1], 'rb').read()
except OSError:
    sys.exit(0)
k = b[0]; o = 1 + 2 * k
scores = struct.unpack_from('<%dh' % k, b, 1)
for i in range(k):
    n = struct.unpack_from('<I', b, o)[0]; o += 4
    name = b[o:o + n].decode('latin1'); o += n
    if scores[i] > 0: print('%s=%d' % (name, scores[i]))
PY
)
scored=0
for report in BOLD WARY; do
  [ -s "LOGS/$report" ] || continue
  captain=$bold && [ "$report" = WARY ] && captain=$wary
  points=$(grep -Eo -m1 '^[[:space:]]*[0-9]+ Victory Points' "LOGS/$report" | grep -Eo '[0-9]+')
  if [ "${points:-0}" -gt 0 ]; then
    scored=1
    [ "$(grep -cx "$captain=$points" <<<"$table")" -eq 1 ] ||
      fail "the table of high scores does not hold $captain with $points once: $table"
  else
    grep -q "^$captain=" <<<"$table" && fail "$captain scored nothing but stands in the table"
  fi
done
[ "$scored" -eq 1 ] || fail "neither cruise scored: the table of high scores was never reached"
ls ./*.~hi >/dev/null 2>&1 && fail "a score was left unmerged"
# Both campaigns were saved after their ends: each header holds a cruise that is over, and each
# log ends with the entry that ended it. The working copies went as the captains quit.
campaigns=$(ls SCENARIO/*.cpn 2>/dev/null)
[ "$(wc -w <<<"$campaigns")" -eq 2 ] || { fail "SCENARIO/ holds $(wc -w <<<"$campaigns") campaigns, not the two saved"; ls SCENARIO; }
for cpn in $campaigns; do
  stem=${cpn%.cpn}
  state=$(od -An -tu1 -j6 -N1 "$stem.hdr" | tr -d ' ')
  last=$(python3 -c "import struct,sys; b=open(sys.argv[1],'rb').read(); print(struct.unpack_from('<I',b,struct.unpack_from('<I',b,0)[0]+6)[0]//257)" "$stem.log")
  case "$state:$last" in
    10:7|11:6|11:76|11:79) ;;
    *) fail "$stem is in state $state with the last entry $last, not over" ;;
  esac
done
grep -laq "$bold" $campaigns || fail "no saved campaign of $bold"
grep -laq "$wary" $campaigns || fail "no saved campaign of $wary"
[ "$status" -eq 0 ] && echo "ok   two cruises sailed from the cabin to their ends, reported, their scores in the table"
exit $status
