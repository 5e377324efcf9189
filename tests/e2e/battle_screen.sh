#!/usr/bin/env bash
# The battle screen driven by an input script through tolm-sim --screen: every screenshot the
# script takes (tests/e2e/screen/*.txt, OUT standing for the output directory) is compared
# byte for byte with tests/golden/ (the PCX writer is exact, so equal pictures give equal
# files). TOLM_UPDATE_GOLDEN=1 writes them anew; look at each before committing it.
set -uo pipefail
game="$1"
bin="$2"
here="$(cd "$(dirname "$0")" && pwd)"
golden="$here/../golden"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0

for script in "$here"/screen/*.txt; do
  name="$(basename "$script" .txt)"
  rm -rf "$work/game" "$work/out"
  cp -r "$game" "$work/game"
  mkdir -p "$work/out"
  sed "s|OUT|$work/out|g" "$script" >"$work/script.txt"
  (cd "$work/game" && TOLM_BACKEND=headless TOLM_SCRIPT="$work/script.txt" timeout 120 \
    "$bin/tolm-sim" --scenario SCENARIO/TOLM0000.scn --seed 1 --screen >"$work/log" 2>&1)
  code=$?
  if [ "$code" -ne 0 ]; then
    echo "FAIL $name: exit code $code"; cat "$work/log"; status=1; continue
  fi
  for shot in "$work"/out/*.pcx; do
    frame="$(basename "$shot")"
    if [ "${TOLM_UPDATE_GOLDEN:-}" = 1 ]; then
      cp "$shot" "$golden/$frame"; echo "wrote $frame"
    elif ! cmp -s "$shot" "$golden/$frame"; then
      echo "FAIL $name: $frame differs from tests/golden/$frame"; status=1
    else
      echo "ok   $name: $frame"
    fi
  done
done
[ "$status" -eq 0 ]
