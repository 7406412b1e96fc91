#!/usr/bin/env bash
# Builds and runs every test: the optimised build, the address+undefined sanitizer build and the
# thread-sanitizer build of the concurrency tests, after the hygiene checks (format, layering,
# headers that compile alone). Installs missing Debian packages first.
# Then every reader is fuzzed for a short while (scripts/fuzz.sh, 20 s per target), and the web
# build is played in headless Chromium (tests/web/run.sh).
# Usage: scripts/test.sh [--quick | --web]   (--quick: the optimised build only, no fuzzing, no
#        web; --web: the web stage only)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--web" ]; then
  exec bash tests/web/run.sh
fi
bash scripts/install-deps.sh
jobs=$(nproc)
presets=(default asan tsan)
# Each stage's wall time, so a slow CI run shows where its minutes went.
stage=""
stage_start=$SECONDS
begin() {
  [ -n "$stage" ] && echo "--- $stage took $((SECONDS - stage_start)) s"
  stage=$1
  stage_start=$SECONDS
  echo "=== $1 ==="
}
trap '[ -n "$stage" ] && echo "--- $stage took $((SECONDS - stage_start)) s (total $SECONDS s)"' EXIT
[ "${1:-}" = "--quick" ] && presets=(default)
# CI's builds carry line tables only: every backtrace and sanitizer report keeps its file and line,
# and the optimised build compiles in about two thirds of the time.
config=()
if [ "${CI:-}" = true ]; then
  config=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
          -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DCMAKE_C_FLAGS_DEBUG="-g1")
fi
begin checks
# Code hygiene: the committed format, the layers' include direction, every header on its own.
bash scripts/check-format.sh
bash scripts/check-layers.sh
cmake --preset default -DBUOYLINE_WERROR=ON "${config[@]}" >/dev/null
cmake --build --preset default -j "$jobs" --target header_check >/dev/null
echo "headers: each compiles on its own"
for preset in "${presets[@]}"; do
  begin "$preset"
  cmake --preset "$preset" -DBUOYLINE_WERROR=ON "${config[@]}" >/dev/null
  if [ "$preset" = tsan ]; then
    # Only the threaded code runs under the thread sanitizer: the save store's autosave thread.
    cmake --build --preset tsan -j "$jobs" --target test_template_savable
  else
    cmake --build --preset "$preset" -j "$jobs"
  fi
  ctest --preset "$preset" -j "$jobs"
done
if [ "${1:-}" != "--quick" ]; then
  begin fuzz
  # The sanitizer build above carries the fuzz targets: no second build of the tree here.
  FUZZ_PRESET=asan FUZZ_BUILD_JOBS="$jobs" bash scripts/fuzz.sh 20 4
  begin web
  bash tests/web/run.sh
fi
