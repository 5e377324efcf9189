#!/usr/bin/env bash
# The whole front end with the game binary headless: the intro skipped with Esc, the cabin,
# the new-scenario screen with a scenario chosen, Begin (the battle screen, left by Quit),
# the resume screen with a saved battle resumed, and Alt+X. The game ends with code 0 and
# writes its preferences; the frames of the cabin, the new-scenario screen, the resume screen
# and the first logo match the golden frames (TOLM_UPDATE_GOLDEN=1 writes them anew). Where
# xvfb-run is there, the same script in a real SDL window gives the same frames.
set -uo pipefail
game="$1"
golden="$(cd "$(dirname "$0")/../golden" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$game" "$work/game"
rm -f "$work/game/tolm.prf" "$work/game/"*.pcx
status=0

# A saved battle: the first shipped scenario with its header as a saved game keeps it
# (no background text; the turn record unchanged).
python3 - "$work/game/SCENARIO/TOLM0000.scn" "$work/game/SCENARIO/SAVED001.res" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
newest, = struct.unpack_from('<I', data, 0)
title_len, = struct.unpack_from('<I', data, 4)
title = data[8:8 + title_len]
at = 8 + title_len
desc_len, = struct.unpack_from('<I', data, at)
records = data[at + 4 + desc_len:]
header = struct.pack('<I', 0) + struct.pack('<I', len(title)) + title
out = bytearray(header + records)
struct.pack_into('<I', out, 0, newest - 4 - desc_len)
open(sys.argv[2], 'wb').write(bytes(out))
PY

cat >"$work/script.txt" <<'SCRIPT'
# The first logo, then Esc.
wait 1000
shot intro.pcx
key Esc
wait 300
move 300 440
wait 50
shot cabin.pcx
# A new battle: the third scenario by title, begun against the computer.
key Alt+N
wait 200
# The press is held a moment, as a hand holds it, so that a loop that reads the keys and
# the mouse in one pass sees it whatever the pace of the window.
move 60 115
wait 20
down
wait 20
up
wait 50
shot newscen.pcx
key Enter
# The battle screen opens; Quit (Alt+X) leaves the battle without saving.
wait 2000
key Alt+X
wait 500
# Back in the cabin after the battle: resume the saved battle, and leave it the same way.
key Alt+R
wait 200
shot resume.pcx
key Enter
wait 2000
key Alt+X
wait 500
key Alt+X
SCRIPT

# play BACKEND DIR: the script in a fresh copy of the game directory, with that backend.
play() {
  rm -rf "$2"
  cp -r "$work/game" "$2"
  if [ "$1" = headless ]; then
    (cd "$2" && TOLM_BACKEND=headless TOLM_SCRIPT="$work/script.txt" timeout 120 ./tolm </dev/null \
      >"$work/out" 2>"$work/err")
  else
    (cd "$2" && env -u TOLM_BACKEND SDL_AUDIODRIVER=dummy TOLM_SCRIPT="$work/script.txt" timeout 120 \
      xvfb-run -a -s "-screen 0 1024x768x24" ./tolm </dev/null >"$work/out" 2>"$work/err")
  fi
  local code=$?
  if [ "$code" -ne 0 ]; then
    echo "FAIL $1: the game ended with $code"; cat "$work/err"; status=1
  fi
  test -s "$2/tolm.prf" || { echo "FAIL $1: tolm.prf was not written"; status=1; }
  # The resumed battle is the saved one: its stem is the last chosen file.
  grep -q "SAVED001" "$2/tolm.prf" || { echo "FAIL $1: the resumed stem is not in tolm.prf"; status=1; }
}

# compare BACKEND DIR: its frames against the golden ones.
compare() {
  for frame in intro cabin newscen resume; do
    local shot="$2/$frame.pcx"
    if [ ! -s "$shot" ]; then
      echo "FAIL $1: no $frame frame"; status=1
    elif [ "$1" = headless ] && [ "${TOLM_UPDATE_GOLDEN:-}" = 1 ]; then
      cp "$shot" "$golden/front_$frame.pcx"; echo "wrote $golden/front_$frame.pcx"
    elif ! cmp -s "$shot" "$golden/front_$frame.pcx"; then
      echo "FAIL $1: the $frame frame differs from tests/golden/front_$frame.pcx"; status=1
    else
      echo "ok   $1 $frame frame"
    fi
  done
}

play headless "$work/headless"
compare headless "$work/headless"
if command -v xvfb-run >/dev/null; then
  play sdl "$work/sdl"
  compare sdl "$work/sdl"
else
  echo "skip the SDL window: no xvfb-run"
fi
exit $status
