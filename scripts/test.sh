#!/usr/bin/env bash
# test.sh [--sanitize]: installs what is missing, builds and runs every test.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
bash "$ROOT/scripts/deps.sh"
bash "$ROOT/scripts/build.sh" "$@"
BUILD="$ROOT/build"; [ "${1:-}" = "--sanitize" ] && BUILD="$ROOT/build-asan"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)"
