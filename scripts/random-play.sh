#!/usr/bin/env bash
# Long runs of the random-input test (tests/app/random_play_test.cpp): a seeded stream of
# presses, drags, releases, waits, window shapes, scene loads and restarts over every scene,
# failing on any fault line or a won toy lost. One process per seed, all in parallel.
#
#   scripts/random-play.sh [EVENTS] [SEED...]      (default 1000000 events, seed 1)
#   PRESET=dev scripts/random-play.sh ...          (default asan: AddressSanitizer + UBSan)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${PRESET:-asan}"
events="${1:-1000000}"
[ $# -gt 0 ] && shift
seeds=("$@")
[ ${#seeds[@]} -eq 0 ] && seeds=(1)

scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target app_random_play_test

test_binary="build/$preset/tests/app_random_play_test"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
pids=()
for seed in "${seeds[@]}"; do
  PK_RANDOM_EVENTS="$events" PK_RANDOM_SEED="$seed" "$test_binary" >"build/$preset/random-play-$seed.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!seeds[@]}"; do
  seed=${seeds[$i]}
  if wait "${pids[$i]}"; then result=ok; else result=FAILED; status=1; fi
  echo "seed $seed: $result, $(grep -h 'random play:' "build/$preset/random-play-$seed.log" || echo 'no summary') (log: build/$preset/random-play-$seed.log)"
done
exit $status
