#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  shift
  exec scripts/run-web.sh "$@"
fi
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target pipkin-play
exec build/release/app/pipkin-play "$@"
