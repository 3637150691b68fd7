#!/usr/bin/env bash
# play.sh [game options]: installs what is missing, builds and starts the game.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
bash "$ROOT/scripts/deps.sh"
bash "$ROOT/scripts/build.sh"
if [ -x "$ROOT/build/app/streamer" ]; then
  exec "$ROOT/build/app/streamer" "$@"
else
  exec "$ROOT/build/tools/streamer-tool" save dump "$@"
fi
