#!/usr/bin/env bash
# Configures and builds everything into build/: the game directory build/game/,
# developer tools in build/bin/, tests and benchmarks.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
"$top/tools/setup/ensure-deps.sh"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE="${TOLM_BUILD_TYPE:-RelWithDebInfo}" \
      -DTOLM_WERROR="$werror" >/dev/null
cmake --build "$top/build" -j"$(nproc)"
