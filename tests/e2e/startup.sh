#!/usr/bin/env bash
# Start-up against the generated game directory: the game starts headless and ends with 0;
# a missing or damaged library, name file or font ends start-up with code 1 and says which.
set -uo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# The player skips the intro and leaves the cabin by its door key.
printf 'key Esc\nwait 100\nkey Alt+X\n' >"$work/quit.txt"

# run NAME EXPECTED-CODE [TEXT-ON-STDERR] in the copy of the game directory
run() {
  local name="$1" expected="$2" text="${3:-}"
  (cd "$work/game" && TOLM_BACKEND=headless TOLM_SCRIPT="$work/quit.txt" timeout 60 ./tolm </dev/null >"$work/out" 2>"$work/err")
  local code=$?
  if [ "$code" -ne "$expected" ]; then
    echo "FAIL $name: exit code $code, expected $expected"; cat "$work/err"; failures=$((failures + 1))
  elif [ -n "$text" ] && ! grep -q "$text" "$work/err"; then
    echo "FAIL $name: no \"$text\" on the error stream"; cat "$work/err"; failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

fresh() { rm -rf "$work/game"; cp -r "$game" "$work/game"; }

fresh; run "starts and ends cleanly" 0
fresh; rm "$work/game/SHIPICON.FGI"; run "missing library" 1 "SHIPICON.FGI"
fresh; head -c 500 "$game/CABN.FGI" >"$work/game/CABN.FGI"; run "library shorter than its directory" 1 "CABN.FGI"
fresh; rm "$work/game/MSGBXRES.nam"; run "missing name file" 1 "MSGBXRES.nam"
fresh; rm "$work/game/TRADIT08.FGF"; run "missing font" 1 "TRADIT08.FGF"
fresh; head -c 300 "$game/GOTHIC24.FGF" >"$work/game/GOTHIC24.FGF"; run "damaged font" 1 "GOTHIC24.FGF"

echo "$((6 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
