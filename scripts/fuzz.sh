#!/usr/bin/env bash
# Builds the libFuzzer targets (preset `fuzz`: clang, optimised, address and undefined-behaviour
# sanitizers) and runs each one on its corpus for a while; any crash, leak or sanitizer report fails.
# Usage: scripts/fuzz.sh [seconds per target, default 20] [targets at once, default 4]
#        FUZZ_TARGETS="scene_raw prefab" scripts/fuzz.sh ...   (a subset)
#        FUZZ_PRESET=asan scripts/fuzz.sh ...   (the targets of the sanitizer build, which CI has
#        built already: no second build of the tree, at fewer runs a second)
# Corpora grow under build/fuzz/corpus/<target>/ and start from the shipped files; findings are
# written to build/fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
parallel=${2:-4}
preset=${FUZZ_PRESET:-fuzz}
out=build/fuzz
bin=build/$preset/fuzz
mkdir -p "$out"
if ! { cmake --preset "$preset" && cmake --build build/"$preset" -j "${FUZZ_BUILD_JOBS:-6}" --target fuzz_all; } >"$out/build.log" 2>&1; then
  tail -50 "$out/build.log"
  exit 1
fi
targets=(scene_raw scene_structured prefab build_list config_asset game_settings demo_track
         preferences save_file)
[ -n "${FUZZ_TARGETS:-}" ] && read -r -a targets <<<"$FUZZ_TARGETS"  # a subset, by name

seed() {  # target -> the shipped files it starts from
  local dir=$out/corpus/$1
  mkdir -p "$dir"
  case $1 in
    scene_raw | scene_structured) cp levels/scenes/*.json "$dir"/ ;;
    prefab) cp levels/prefabs/*.json "$dir"/ ;;
    build_list) cp levels/build.json "$dir"/ ;;
    config_asset) cp levels/configs/general.json "$dir"/ ;;
    game_settings) cp levels/configs/game_settings.json "$dir"/ ;;
    demo_track) cp levels/demos/*.json "$dir"/ ;;
    preferences) printf 'buoyline-preferences 1\nLevel\t3\nCoins\t120\n' >"$dir"/shipped.txt ;;
    save_file) printf '\001\000\377\377\377\377\003\000' >"$dir"/one_int.bin ;;
  esac
}

run() {  # target
  local t=$1 log=$out/logs/$1.log
  mkdir -p "$out/findings/$t" "$out/logs"
  if ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
     "$bin/fuzz_$t" "$out/corpus/$t" -max_total_time="$seconds" -rss_limit_mb=2048 \
     -timeout=10 -max_len=65536 -artifact_prefix="$out/findings/$t/" -print_final_stats=1 \
     >"$log" 2>&1; then
    echo "fuzz $t: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs, no findings"
  else
    echo "fuzz $t: FAILED (see $log)"; tail -40 "$log"; return 1
  fi
}

for t in "${targets[@]}"; do seed "$t"; done
status=0
pids=()
for t in "${targets[@]}"; do
  run "$t" & pids+=($!)
  if [ ${#pids[@]} -ge "$parallel" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
