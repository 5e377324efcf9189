#!/usr/bin/env bash
# Configures, builds and tests everything with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/ (or TOLM_ASAN_DIR); the data tools run sanitized too while the game directory
# is built. Leaks inside the system's libraries are suppressed (lsan.supp), never ours.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
"$top/tools/setup/ensure-deps.sh"
dir="${TOLM_ASAN_DIR:-$top/build-asan}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:verify_asan_link_order=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Sanitized code runs several times slower: tests that drive a real window by the clock wait longer.
export TOLM_SLOW_BUILD=4
export LSAN_OPTIONS="suppressions=$top/tools/setup/lsan.supp:print_suppressions=0"
cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE="${TOLM_BUILD_TYPE:-RelWithDebInfo}" -DTOLM_SANITIZE=ON >/dev/null
cmake --build "$dir" -j"${TOLM_JOBS:-4}"
# The window tests draw through Mesa's software GL driver, which SDL unloads at shut-down with
# its blocks still held: kept loaded, they stay reachable instead of turning into leaks of an
# unknown module that no suppression can name.
mesa="$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1 || true)"
cd "$dir" && LD_PRELOAD="${mesa}${LD_PRELOAD:+:$LD_PRELOAD}" ctest --output-on-failure -j"${TOLM_JOBS:-4}"
