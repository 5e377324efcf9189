#!/usr/bin/env bash
# make_song.sh SONGC SOURCE SONG.mid GAME_MIDI DIGITAL FLUIDSYNTH SOUNDFONT: every file of one
# song: its MIDI file, the copy the sound manager asks for by name ("-" for none), and the
# digital song rendered from it ("-" for none).
set -euo pipefail
songc="$1" source="$2" midi="$3" game_midi="$4" digital="$5" fluidsynth="$6" font="$7"
"$songc" "$source" "$midi"
if [ "$game_midi" != "-" ]; then cp -f "$midi" "$game_midi"; fi
if [ "$digital" != "-" ]; then bash "$(dirname "$0")/render.sh" "$fluidsynth" "$font" "$midi" "$digital"; fi
