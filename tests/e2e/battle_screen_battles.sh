#!/bin/bash
# Whole battles on the battle screen through tolm-sim --battle, driven by input scripts: against
# the computer to the end of the battle, face to face for two turns with the hand-over screens,
# and by e-mail from one player's half-turn to the other's. Saved games read back with the
# independent reader.
set -euo pipefail
[ -n "${TOLM_TRACE:-}" ] && set -x
game=$(cd "$1" && pwd)
bin=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$game" "$scratch/game"
cd "$scratch/game"

# A press held for a few polls, after the mouse has come to rest on the spot (the wheel and the
# panel act on the region under the resting mouse).
press() { printf 'move %d %d\nwait 50\ndown %s\nwait 30\nup %s\nwait 50\n' "$1" "$2" "${3:-left}" "${3:-left}"; }
ahead() { press 510 255; }
stbd_turn() { press 540 261; }
end_turn() { press 467 457; }
battle() {  # battle SCRIPT FILE [options...]: the transcript of the run
  local script=$1
  shift
  TOLM_BACKEND=headless TOLM_SCRIPT="$script" "$bin/tolm-sim" --battle "$@"
}
position() { grep -o "| $1 ([-0-9]*,[-0-9]*)" <<<"$2" | grep -o '(.*)'; }

# ---- Against the computer. Turn 1: the Ahead leg runs out the turn (Constitution heads
# NorthEast at 5 knots: 500 yards), double shot on the port broadside, End Turn; the playback
# follows at once. Turn 2: Ahead, a turn to starboard as soon as it is allowed, Ahead to the
# end of the turn. Then the computer plays both sides to the end of the battle.
{
  echo "wait 2000"
  ahead
  echo "wait 9000"
  press 496 386  # port shot: round to double
  end_turn
  echo "wait 5000"
  ahead
  echo "wait 1500"  # more than the 50 yards of a rate-5 forward step
  stbd_turn
  ahead  # the leg up to the turn point, still open
  ahead  # and on to the end of the turn
  echo "shot $scratch/turn2.png"
  end_turn
  echo "wait 5000"
  echo "key Alt+A"
  echo "wait 500"
  echo "key Enter"  # "AI Plays itself ON"
  for _ in $(seq 1 200); do
    echo "wait 3000"
    echo "key Enter"  # notices of the battle (repairs, the end of the chase)
  done
  echo "key Esc"  # the end-of-battle screen
  echo "wait 2000"
} >"$scratch/computer.txt"
out=$(battle "$scratch/computer.txt" SCENARIO/TOLM0000.scn --seed 7)
# The battle was fought out: the last line names a side with no ship in play.
grep -Eq '^result \| side 1: [0-9]+ in play.*\| side 2: 0 in play|^result \| side 1: 0 in play' <<<"$out"

# The first two turns alone: the plotted courses were sailed.
head -n $(( $(grep -n '^key Alt+A' "$scratch/computer.txt" | cut -d: -f1) - 1 )) "$scratch/computer.txt" >"$scratch/two.txt"
echo "key Alt+X" >>"$scratch/two.txt"
out=$(battle "$scratch/two.txt" SCENARIO/TOLM0000.scn --seed 7)
grep -q '^turn 3 ' <<<"$out"
# 500 yards NorthEast, then a little further and the rest of the turn East.
grep -Eq '^turn 3 wind [^|]*\| 0 \([0-9]+,[0-9]+\) h4 ' <<<"$out"
x=$(position 0 "$out" | tr -d '()' | cut -d, -f1)
y=$(position 0 "$out" | tr -d '()' | cut -d, -f2)
(( x > 900 && y > 352 && y < 500 )) || { echo "Constitution at ($x,$y) did not sail its plot"; exit 1; }

# ---- Face to face: each side plots Ahead; End Turn hands over behind the dimmed screen, which
# Space does not end and any other key does.
{
  echo "wait 2000"
  for turn in 1 2; do
    ahead
    echo "wait 9000"
    end_turn
    echo "key Space"
    echo "wait 200"
    echo "key k"  # Confirm Player 2
    echo "wait 500"
    ahead
    echo "wait 9000"
    end_turn
    echo "wait 5000"
    echo "key k"  # Confirm Player 1
    echo "wait 500"
  done
  echo "key Alt+X"
  echo "wait 500"
} >"$scratch/face.txt"
out=$(battle "$scratch/face.txt" SCENARIO/TOLM0000.scn --opponent 2)
grep -q '^turn 3 ' <<<"$out"
[ "$(position 0 "$out")" = "(704,704)" ] || { echo "side 1 at $(position 0 "$out")"; exit 1; }
[ "$(position 1 "$out")" = "(1096,696)" ] || { echo "side 2 at $(position 1 "$out")"; exit 1; }
# The same two turns in a real SDL window (under Xvfb, where it is installed) end the same way:
# straight legs run to the end of the turn whatever the pace of the passes. A window's waits
# are real milliseconds: a slow build (TOLM_SLOW_BUILD=N, set by the sanitized run) waits N
# times as long, so the game is where the script expects it when each key comes.
if command -v xvfb-run >/dev/null; then
  awk -v n="${TOLM_SLOW_BUILD:-1}" '$1 == "wait" { $2 = $2 * n } { print }' "$scratch/face.txt" >"$scratch/face-window.txt"
  sdl=$(env -u TOLM_BACKEND SDL_AUDIODRIVER=dummy TOLM_SCRIPT="$scratch/face-window.txt" timeout 600 \
    xvfb-run -a -s "-screen 0 1024x768x24" "$bin/tolm-sim" --battle SCENARIO/TOLM0000.scn --opponent 2 2>/dev/null)
  [ "$sdl" = "$out" ] || { echo "the SDL window's battle ended otherwise:"; echo "$sdl"; exit 1; }
fi

# ---- By e-mail: side 1 plots and hands over; a ".pbe" appears. Side 2 resumes it, plots
# (the turn is played out with both plots) and plots the next turn, then hands back.
rm -f SCENARIO/*.pbe
{
  echo "wait 2000"
  ahead
  echo "wait 9000"
  end_turn
  echo "wait 2000"
  echo "key Enter"  # the hand-over saves the game under its own title
  echo "wait 500"
} >"$scratch/mail1.txt"
battle "$scratch/mail1.txt" SCENARIO/TOLM0000.scn --opponent 3 >/dev/null
first=$(ls SCENARIO/*.pbe)
read1=$(python3 "$here/read_game_files.py" --game "$first")
grep -q 'turn 1 side 2 opponent 3 running 1 email 0' <<<"$read1"
grep -q '^ship CONSTITUTION side 1 at 0,0 heading 2 stones 2 (0,0) (354,354)$' <<<"$read1"
{
  echo "wait 2000"
  ahead
  echo "wait 9000"
  end_turn
  echo "wait 5000"
  ahead
  echo "wait 9000"
  end_turn
  echo "wait 2000"
  echo "key Enter"
  echo "wait 300"
  echo "key y"  # the title is the first player's file: overwrite it
  echo "wait 500"
} >"$scratch/mail2.txt"
out=$(battle "$scratch/mail2.txt" "$first")
grep -q '^turn 2 ' <<<"$out"
second=$(ls SCENARIO/*.pbe)
read2=$(python3 "$here/read_game_files.py" --game "$second")
grep -q 'turn 2 side 1 opponent 3 running 1 email 0' <<<"$read2"
# Both plots of turn 1 were sailed; side 2's plot of turn 2 waits in the file.
grep -q '^ship CONSTITUTION side 1 at 352,352 heading 2 stones 0$' <<<"$read2"
grep -q '^ship GUERRIERE side 2 at 1448,1048 heading 32 stones 2 (1448,1048) (1094,694)$' <<<"$read2"

# ---- Save: the button asks the title in a message box; the game appears under it as a ".res".
# Saved again under the same title, the overwrite question is answered Yes: still one game.
rm -f SCENARIO/*.res
{
  echo "wait 2000"
  for _ in 1 2; do
    press 578 457  # Save
    echo "wait 300"
    echo "key Ctrl+X"
    echo "type Rake and Save"
    echo "key Enter"
    echo "wait 300"
  done
  echo "key y"  # "This Scenario already exists!"
  echo "wait 300"
  echo "key Alt+X"
  echo "wait 500"
} >"$scratch/save.txt"
battle "$scratch/save.txt" SCENARIO/TOLM0000.scn --seed 7 >/dev/null
[ "$(ls SCENARIO/*.res | wc -l)" = 1 ] || { echo "saved games: $(ls SCENARIO/*.res)"; exit 1; }
saved=$(python3 "$here/read_game_files.py" --game SCENARIO/*.res)
grep -q "^title 'Rake and Save' turn 1 side 1 opponent 1 running 1" <<<"$saved"
grep -q '^ship CONSTITUTION side 1 at 0,0 heading 2 stones 0$' <<<"$saved"
