#!/usr/bin/env bash
# Builds and runs every test: the optimised build, the address+undefined sanitizer build and the
# thread-sanitizer build of the concurrency tests. Installs missing Debian packages first.
# Usage: scripts/test.sh [--quick]   (--quick: the optimised build only)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
presets=(default asan tsan)
[ "${1:-}" = "--quick" ] && presets=(default)
for preset in "${presets[@]}"; do
  echo "=== $preset ==="
  cmake --preset "$preset" -DBUOYLINE_WERROR=ON >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
