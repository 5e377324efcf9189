#!/usr/bin/env bash
# The shipped scenarios and ship.ref read cleanly with a reader that shares no code with the game.
set -euo pipefail
python3 "$(dirname "$0")/read_game_files.py" "$1"
