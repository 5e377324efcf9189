#!/usr/bin/env bash
# render.sh FLUIDSYNTH SOUNDFONT SONG.mid OUTPUT: a digital song from a MIDI song, as Ogg
# Vorbis at the mixer's rate. The gain leaves room for the loudest chords; the file takes its
# place only when the rendering is whole.
set -euo pipefail
fluidsynth="$1" font="$2" midi="$3" out="$4"
"$fluidsynth" -n -i -q -g 0.7 -r 22050 -T oga -F "$out.tmp" "$font" "$midi" >/dev/null
mv -f "$out.tmp" "$out"
