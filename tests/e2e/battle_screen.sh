#!/usr/bin/env bash
# The battle screen driven by an input script through tolm-sim --screen: every screenshot the
# script takes (tests/e2e/screen/*.txt, OUT standing for the output directory) is compared
# byte for byte with tests/golden/ (the PCX writer is exact, so equal pictures give equal
# files). TOLM_UPDATE_GOLDEN=1 writes them anew; look at each before committing it. Where
# xvfb-run is there, the same script in a real SDL window gives the same frames (but those of
# the edge scroll and of the two-button press, which depend on the window's pace).
set -uo pipefail
game="$1"
bin="$2"
here="$(cd "$(dirname "$0")" && pwd)"
golden="$here/../golden"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0

run_scripts() {
  for script in "$here"/screen/*.txt; do
    name="$(basename "$script" .txt)"
    rm -rf "$work/game" "$work/out"
    cp -r "$game" "$work/game"
    mkdir -p "$work/out"
    sed "s|OUT|$work/out|g" "$script" >"$work/script.txt"
    if [ "${SCREEN_BACKEND:-headless}" = headless ]; then
      (cd "$work/game" && TOLM_BACKEND=headless TOLM_SCRIPT="$work/script.txt" timeout 120 \
        "$bin/tolm-sim" --scenario SCENARIO/TOLM0000.scn --seed 1 --screen >"$work/log" 2>&1)
    else
      (cd "$work/game" && env -u TOLM_BACKEND SDL_AUDIODRIVER=dummy TOLM_SCRIPT="$work/script.txt" timeout 120 \
        xvfb-run -a -s "-screen 0 1024x768x24" "$bin/tolm-sim" --scenario SCENARIO/TOLM0000.scn --seed 1 --screen \
        >"$work/log" 2>&1)
    fi
    code=$?
    if [ "$code" -ne 0 ]; then
      echo "FAIL $name ($SCREEN_BACKEND): exit code $code"; cat "$work/log"; status=1; continue
    fi
    for shot in "$work"/out/*.pcx; do
      frame="$(basename "$shot")"
      # Edge scrolling counts the passes of the loop, and a press of both buttons is two script
      # steps that a busy window may see apart: a window makes its passes at its own pace.
      if [ "${SCREEN_BACKEND:-headless}" != headless ] && [[ "$frame" == *edge* || "$frame" == *enemy* ]]; then
        continue
      fi
      if [ "${TOLM_UPDATE_GOLDEN:-}" = 1 ]; then
        cp "$shot" "$golden/$frame"; echo "wrote $frame"
      elif ! cmp -s "$shot" "$golden/$frame"; then
        echo "FAIL $name ($SCREEN_BACKEND): $frame differs from tests/golden/$frame"; status=1
      else
        echo "ok   $name ($SCREEN_BACKEND): $frame"
      fi
    done
  done
}

SCREEN_BACKEND=headless run_scripts
if [ "${TOLM_UPDATE_GOLDEN:-}" != 1 ] && command -v xvfb-run >/dev/null; then
  SCREEN_BACKEND=sdl run_scripts
else
  echo "skip the SDL window"
fi
[ "$status" -eq 0 ]
