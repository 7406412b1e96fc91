#!/usr/bin/env bash
# Builds the game and plays it. Without a display it falls back to the headless runner.
# Extra arguments go to the game (see `build/default/src/app/buoyline --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target buoyline -j "$(nproc)"
exec build/default/src/app/buoyline "$@"
