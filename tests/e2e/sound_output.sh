#!/usr/bin/env bash
# The game's sound in a real window under Xvfb, written by SDL's file-writing audio driver:
# the cabin's theme plays, a broadside is heard over it, the battle's music follows; and
# without an audio device, or headless, nothing sounds and nothing fails.
set -uo pipefail
game="$1" bin="$2"
work="$(mktemp -d)"
xpid=""
trap '[ -n "$xpid" ] && kill "$xpid" 2>/dev/null; rm -rf "$work"' EXIT
failures=0 passed=0
ok() { echo "ok   $1"; passed=$((passed + 1)); }
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

# rms FILE FROM LENGTH: the RMS level (0..1) of a stretch of the written 16-bit stereo sound
rms() {
  sox -t raw -r 22050 -e signed -b 16 -c 2 "$1" -n trim "$2" "$3" stat 2>&1 | awk '/RMS +amplitude/ { print $3 }'
}
louder() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

for tool in Xvfb sox; do
  if ! command -v "$tool" >/dev/null; then echo "$tool is not installed: skipped"; echo "0 passed, 0 failed"; exit 0; fi
done
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"

source "$(dirname "${BASH_SOURCE[0]}")/support/game_copy.sh"
copy_game "$game" "$work/game"
cd "$work/game" || exit 1
for kind in digital midi; do
  out="$work/$kind.raw"
  said="$(env -u TOLM_BACKEND SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out" SDL_VIDEODRIVER=x11 \
          "$bin/tolm-sound" --"$kind" --window song 1 wait 2500 effect 2 wait 2000 battle wait 1500 2>/dev/null)"
  if [ "$said" != "sound available" ]; then fail "$kind: sound is available in the window ($said)"; continue; fi
  theme="$(rms "$out" 0.5 1.8)" broadside="$(rms "$out" 2.6 1.5)" battle="$(rms "$out" 4.7 1.2)"
  if louder "$theme" 0.01; then ok "$kind: the cabin's theme is heard ($theme)"; else fail "$kind: the theme is silent ($theme)"; fi
  if louder "$broadside" "$(awk -v t="$theme" 'BEGIN { print 1.5 * t }')"; then
    ok "$kind: the broadside is heard over the theme ($broadside)"
  else
    fail "$kind: the broadside is not heard over the theme ($broadside against $theme)"
  fi
  if louder "$battle" 0.01; then ok "$kind: the battle's music plays ($battle)"; else fail "$kind: no battle music ($battle)"; fi
done

said="$(env -u TOLM_BACKEND SDL_AUDIODRIVER=no-such-driver "$bin/tolm-sound" song 1 effect 2 wait 100 2>&1)"
code=$?
if [ $code -eq 0 ] && [ "$said" = "sound not available" ]; then ok "no device: silent, never fatal"; else fail "no device: $code $said"; fi
said="$(TOLM_BACKEND=headless "$bin/tolm-sound" song 1 effect 2 wait 100 2>&1)"
code=$?
if [ $code -eq 0 ] && [ "$said" = "sound not available" ]; then ok "headless: silent"; else fail "headless: $code $said"; fi

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
