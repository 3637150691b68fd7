#!/usr/bin/env bash
# build.sh [--sanitize]: configures and builds into build/ (or build-asan/).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build"; EXTRA=()
if [ "${1:-}" = "--sanitize" ]; then
  # The benchmarks measure the optimised build only; the sanitizer build skips them.
  BUILD="$ROOT/build-asan"; EXTRA=(-DSTREAMER_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DSTREAMER_BENCHMARKS=OFF)
fi
JOBS="${JOBS:-$(nproc)}"  # JOBS=N limits the parallel build
cmake -S "$ROOT" -B "$BUILD" "${EXTRA[@]}" >/dev/null
cmake --build "$BUILD" -j "$JOBS"
