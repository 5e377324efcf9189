#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each for SECONDS (default 120)
# in its own scratch directory, from the seeds of seed.sh; a crash leaves crash-* there.
# usage: tools/fuzz/run.sh [SECONDS] [TARGET...]     (targets are named without fuzz_)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds="${1:-120}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(font image_library name_file message game_file ship_ref hi_scores moves_def
                                     preferences pcx gif fli script)
fuzz="$top/build-fuzz"
CC=clang CXX=clang++ cmake -S "$top" -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLM_FUZZ=ON >/dev/null
cmake --build "$fuzz" -j4 --target gamedata "${targets[@]/#/fuzz_}"
"$top/tools/fuzz/seed.sh" "$fuzz" "$fuzz/corpus"
status=0
for t in "${targets[@]}"; do
  mkdir -p "$fuzz/corpus/$t" "$fuzz/work/$t"
  echo "== fuzz_$t for ${seconds}s"
  # Inputs may grow to twice the largest shipped scenario; undefined behaviour halts the run.
  (cd "$fuzz/work/$t" && UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "$fuzz/bin/fuzz_$t" \
     -max_total_time="$seconds" -max_len=262144 -rss_limit_mb=2048 -timeout=20 \
     -print_final_stats=1 "$fuzz/corpus/$t") >"$fuzz/work/$t/log" 2>&1 || { status=1; echo "   FOUND: see $fuzz/work/$t/"; }
  if grep -q 'disabled leak detection' "$fuzz/work/$t/log"; then
    status=1
    echo "   fuzz_$t keeps memory between inputs: its leak check is off"
  fi
  grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$fuzz/work/$t/log" | sed 's/^/   /' || true
done
exit $status
