#!/bin/bash
# Two games on one machine exchange an e-mail game over the emulated modem: the answering
# game waits on TCP port A, the sending game dials 127*0*0*1&A from the modem screen. The
# game file arrives byte for byte in the receiver's SCENARIO/ and its resume list has it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/game_copy.sh"
game=$1
bin=$2
scratch=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$scratch"' EXIT
port=$((24000 + $$ % 4000))
for side in sender receiver; do
  copy_game "$game" "$scratch/$side"
  rm -f "$scratch/$side/SCENARIO/"*.pbe "$scratch/$side/Modem.prf"
done
echo "COM1 modem $((port + 1))" >"$scratch/sender/serial.cfg"
echo "COM1 modem $port" >"$scratch/receiver/serial.cfg"
# The game to send: a shipped scenario stored as an e-mail game (the same layout, with the
# generator's seed and a reserved word after the first word).
python3 - "$game/SCENARIO/TOLM0000.scn" "$scratch/sender/SCENARIO/TOLM0042.pbe" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
newest = struct.unpack_from("<I", data, 0)[0]
out = struct.pack("<I", newest + 8) + struct.pack("<II", 1812, 0) + data[4:]
# a scenario's header also holds its background; an e-mail game's has none
title_len = struct.unpack_from("<I", data, 4)[0]
desc_at = 8 + title_len
desc_len = struct.unpack_from("<I", data, desc_at)[0]
head = data[4:desc_at]
rest = data[desc_at + 4 + desc_len:]
body = head + rest
newest_out = newest + 8 - 4 - desc_len
out = struct.pack("<I", newest_out) + struct.pack("<II", 1812, 0) + body
open(sys.argv[2], "wb").write(out)
PY
"$bin/tolm-sim" --info "$scratch/sender/SCENARIO/TOLM0042.pbe" >/dev/null
click() { printf 'move %d %d\nwait 50\ndown\nwait 50\nup\nwait 50\n' "$1" "$2"; }
{
  echo "key Esc"; echo "wait 3000"; echo "key Alt+E"; echo "wait 2000"
  echo "key Alt+P"; echo "type 1"
  click 98 432          # Connect: receive is the default direction
  echo "wait 60000"
  echo "key Esc"; echo "wait 2000"; echo "key Alt+X"; echo "wait 500"
} >"$scratch/receiver.txt"
{
  echo "key Esc"; echo "wait 3000"; echo "key Alt+E"; echo "wait 2000"
  echo "key Alt+P"; echo "type 127*0*0*1&$port"
  click 90 373          # Send
  click 98 432          # Connect
  echo "wait 60000"
  echo "key Esc"; echo "wait 2000"; echo "key Alt+X"; echo "wait 500"
} >"$scratch/sender.txt"
(cd "$scratch/receiver" && TOLM_BACKEND=headless TOLM_SCRIPT=../receiver.txt timeout 300 ./tolm >../receiver.log 2>&1) &
pids+=($!)
sleep 1
(cd "$scratch/sender" && TOLM_BACKEND=headless TOLM_SCRIPT=../sender.txt timeout 300 ./tolm >../sender.log 2>&1)
wait "${pids[0]}"
cmp "$scratch/sender/SCENARIO/TOLM0042.pbe" "$scratch/receiver/SCENARIO/TOLM0042.pbe"
[ ! -e "$scratch/sender/FILEINFO.EML" ]
[ "$(ls "$scratch/receiver/SCENARIO" | grep -c -v '\.scn$')" -eq 1 ]  # no temporary file left
# Each side kept its settings: the sender's number and direction.
python3 - "$scratch/sender/Modem.prf" "$port" <<'PY'
import sys
phone = ("127*0*0*1&" + sys.argv[2]).encode()
want = bytes([12]) + b"ATQ0V1E1S0=1" + bytes([len(phone)]) + phone + bytes([4, 0, 1])
assert open(sys.argv[1], "rb").read() == want
PY
"$bin/tolm-sim" --info "$scratch/receiver/SCENARIO/TOLM0042.pbe" | grep -q '^title: Constitution and Guerriere$'
