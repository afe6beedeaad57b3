#!/usr/bin/env bash
# Runs the libFuzzer harnesses of the scene, template and animation-controller loaders in
# parallel, one core each, seeded from the real asset files, and reports their executions.
#
#   scripts/fuzz.sh [--no-build] [SECONDS] [HARNESS...]
#
# SECONDS per harness (default 1200); HARNESS among scene_fuzzer, template_fuzzer and
# controller_fuzzer (default all three). Inputs that found new paths are kept in
# build/fuzz/corpus/HARNESS for the next run; a crash, leak or hang is written to
# build/fuzz/findings/HARNESS and makes the script fail. The test suite runs it for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."

build=1
if [ "${1:-}" = "--no-build" ]; then build=0; shift; fi
seconds="${1:-1200}"
[ $# -gt 0 ] && shift
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=(scene_fuzzer template_fuzzer controller_fuzzer)

if [ "$build" = 1 ]; then
  scripts/install-deps.sh
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz
fi

out=build/fuzz
# Seeds: every scene; every template (a resource file with "objects"); every controller.
seed() {
  local harness=$1 dir=$out/seeds/$1
  rm -rf "$dir" && mkdir -p "$dir"
  case $harness in
    scene_fuzzer) cp assets/scenes/*.json "$dir"/ ;;
    template_fuzzer) grep -rlZ '"objects"' assets/resources --include='*.json' | xargs -0r cp -t "$dir" ;;
    controller_fuzzer) grep -rLZ '"objects"' assets/resources --include='*.json' | xargs -0r cp -t "$dir" ;;
    *) echo "fuzz.sh: unknown harness $harness" >&2; exit 2 ;;
  esac
}

pids=()
for h in "${harnesses[@]}"; do
  seed "$h"
  mkdir -p "$out/corpus/$h" "$out/findings/$h"
  "$out/fuzz/$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict=fuzz/json.dict -artifact_prefix="$out/findings/$h/" "$out/corpus/$h" "$out/seeds/$h" \
    >"$out/$h.log" 2>&1 &
  pids+=($!)
done

# libFuzzer reports to its log only: say every 20 s how far the run has got.
executions() { grep -ao '^#[0-9]*' "$out/$1.log" 2>/dev/null | tail -n 1 | tr -d '#' || true; }
start=$SECONDS
while sleep 20 && [ $((SECONDS - start)) -lt "$seconds" ]; do
  live=0
  for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && live=1; done
  [ $live = 1 ] || break
  line="fuzz.sh: $((SECONDS - start)) s of $seconds s:"
  for h in "${harnesses[@]}"; do line+=" $h $(executions "$h")"; done
  echo "$line executions"
done

status=0
for i in "${!harnesses[@]}"; do
  h=${harnesses[$i]}
  if wait "${pids[$i]}"; then result=ok; else result=FINDING; status=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$h.log" | grep -o '[0-9]*$' || echo 0)
  corpus=$(find "$out/corpus/$h" -type f | wc -l)
  echo "$h: $result, $runs executions in ${seconds} s, corpus $corpus inputs (log: $out/$h.log)"
  [ "$result" = ok ] || grep -E 'ERROR|SUMMARY|artifact' "$out/$h.log" | head -5
done
exit $status
