#!/usr/bin/env bash
# Makes small seed corpora for the fuzz targets in CORPUS-DIR/<target>/ from the game
# directory of a normal build (build/game/, build/pictures/) and a few hand-made files.
# usage: tools/fuzz/seed.sh [BUILD-DIR] CORPUS-DIR
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
if [ $# -eq 2 ]; then build="$1"; out="$2"; else build="$top/build"; out="${1:?usage: seed.sh [BUILD-DIR] CORPUS-DIR}"; fi
game="$build/game"
[ -f "$game/ship.ref" ] || { echo "seed.sh: build the game first ($game/ship.ref is missing)" >&2; exit 1; }
for t in font image_library name_file message game_file ship_ref hi_scores moves_def preferences pcx gif fli script; do mkdir -p "$out/$t"; done

# Every shipped file at its full size (a 25-ship scenario is some 77 KB): the fuzzer cuts and
# grows from there, and reaches what only large inputs reach.
cp "$game"/SCENARIO/*.scn "$out/game_file/"
find "$game" -maxdepth 1 -iname '*.fgf' -exec cp {} "$out/font/" \;
find "$game" -maxdepth 1 -iname '*.fgi' -size -1024k -exec cp {} "$out/image_library/" \;
find "$game" -maxdepth 1 -iname '*.nam' -size +0 -exec cp {} "$out/name_file/" \;
find "$game" -maxdepth 1 -iname '*.msg' -size +0 -exec cp {} "$out/message/" \;
cp "$game/ship.ref" "$out/ship_ref/"
cp "$game/moves.def" "$out/moves_def/"
find "$build/pictures" -name '*.pcx' -size -256k -exec cp {} "$out/pcx/" \; 2>/dev/null || true
find "$game" -maxdepth 1 \( -iname '*.fli' -o -iname '*.flc' \) -exec cp {} "$out/fli/" \;

python3 - "$out" <<'PY'
import struct, sys
out = sys.argv[1]
def counted(s): return struct.pack('<I', len(s)) + s
# Preferences: nine setting bytes, then language, file stem and title.
open(f'{out}/preferences/tolm.prf', 'wb').write(
    bytes([8, 2, 1, 5, 10, 0, 1, 2, 2]) + counted(b'English') + counted(b'TOLM0003') + counted(b'Untitled'))
# High scores: a count, the scores, then the names.
names = [b'Capt. Hardy', b'', b'Lt. Bush']
open(f'{out}/hi_scores/HISCORES', 'wb').write(
    bytes([3]) + struct.pack('<3h', 940, 310, -5) + b''.join(counted(n) for n in names))
# A GIF of 4x3 pixels, four colours, with one extension before the image.
lzw = bytes([0x84, 0x8f, 0xa9, 0x0b, 0x00])  # clear, 12 codes, end (min code size 2)
gif = (b'GIF89a' + struct.pack('<HHBBB', 4, 3, 0x81, 0, 0) + bytes(range(12)) +
       b'\x21\xf9\x04\x00\x00\x00\x00\x00' + b'\x2c' + struct.pack('<HHHHB', 0, 0, 4, 3, 0) +
       b'\x02' + bytes([len(lzw)]) + lzw + b'\x00\x3b')
open(f'{out}/gif/small.gif', 'wb').write(gif)
# An FLC of 8x4 pixels and two frames: colours and byte runs, then a line delta and black.
def chunk(kind, body): return struct.pack('<IH', 6 + len(body), kind) + body
def frame(chunks): return struct.pack('<IHH8x', 16 + sum(map(len, chunks)), 0xF1FA, len(chunks)) + b''.join(chunks)
colours = chunk(4, struct.pack('<HBB', 1, 0, 4) + bytes(range(12)))
runs = chunk(15, b''.join(bytes([1, 8, y]) for y in range(4)))
delta = chunk(7, struct.pack('<HH', 1, 1) + bytes([2, 1, 5, 6]))
frames = frame([colours, runs]) + frame([delta, chunk(13, b'')])
header = struct.pack('<IHHHHHHI', 128 + len(frames), 0xAF12, 2, 8, 4, 8, 0, 40)
header += bytes(80 - len(header)) + struct.pack('<I', 128)
header += bytes(128 - len(header))
open(f'{out}/fli/small.flc', 'wb').write(header + frames)
# A headless input script using every command.
open(f'{out}/script/script.txt', 'w').write(
    '# front end\nkey Esc Enter Alt+X Ctrl+F7 0x2D00 F10 a\ntype Nelson #1\nmove 10 20\n'
    'click 320 240 right\ndown\nup middle\nwait 500\nshot s.png\n')
PY
echo "seeds in $out"
