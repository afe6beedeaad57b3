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
  [ "$harness" = controller_fuzzer ] || synthetic_seeds "$dir"
}

# Inputs of several files (split at NUL, fuzz/fuzz_assets.h) near the loaders' limits, which
# no real asset comes close to: a chain of templates each the root of the next, templates of
# templates of 30 children, and an outline of as many corners as one may have.
synthetic_seeds() {
  local dir=$1 i k chain="" fan children
  for i in $(seq 1 40); do chain+="{\"objects\": [{\"template\": \"Fuzz/T/$i\"}]}"$'\x01'; done
  chain+='{"objects": [{"name": "last"}]}'
  printf '%s' "$chain" | tr '\001' '\000' >"$dir/synthetic-chain"
  children=$(printf '{"name": "o"},%.0s' $(seq 1 29))'{"name": "o"}'
  fan='{"objects": [{"template": "Fuzz/T/1"}]}'$'\x01''{"objects": [{"name": "l", "children": ['
  for k in $(seq 1 30); do fan+='{"template": "Fuzz/T/2"}'; [ "$k" = 30 ] || fan+=','; done
  fan+=']}]}'$'\x01''{"objects": [{"name": "l", "children": ['"$children"']}]}'
  printf '%s' "$fan" | tr '\001' '\000' >"$dir/synthetic-fan"
  printf '{"objects": [{"name": "p", "components": [{"type": "PolygonCollider", "points": [%s]}]}]}' \
    "$(awk 'BEGIN { for (i = 0; i < 256; i++) { r = i % 2 ? 1.7 : 1.8; a = 6.2831853 * i / 256;
      printf "%s[%.4f, %.4f]", i ? ", " : "", r * cos(a), r * sin(a) } }')" >"$dir/synthetic-outline"
}

pids=()
for h in "${harnesses[@]}"; do
  seed "$h"
  mkdir -p "$out/corpus/$h" "$out/findings/$h"
  # Inputs up to 128 KB from the start (not grown towards it): enough for outlines, chains
  # and fans of templates past every limit.
  "$out/fuzz/$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=131072 \
    -len_control=0 -print_final_stats=1 \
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
