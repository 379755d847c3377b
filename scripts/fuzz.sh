#!/bin/bash
# Runs the fuzz targets side by side. A crash, a hang, a leak or an open handle fails a target.
#   fuzz.sh [SECONDS]      60 by default; SEED=N in the environment fixes the random seed
# Each keeps its corpus, log and findings in build/fuzz/runs/<target>/. To see a finding again:
#   build/fuzz/bin/<target>_fuzz FILE
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "usage: fuzz.sh [SECONDS]" >&2 && exit 2; }

scripts/install-packages.sh fuzz
cmake --preset fuzz --log-level=WARNING >/dev/null
cmake --build --preset fuzz --parallel "${JOBS:-$(nproc)}"

# Recording long stacks for every allocation is slow. A finding that is run again shows them.
export ASAN_OPTIONS=malloc_context_size=4:quarantine_size_mb=64
export UBSAN_OPTIONS=print_stacktrace=1
targets=()
pids=()
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
for source in fuzz/*_fuzz.cpp; do
  target=$(basename "$source" _fuzz.cpp)
  run=build/fuzz/runs/$target
  mkdir -p "$run/corpus"
  options=(-max_total_time="$seconds" -seed="${SEED:-0}" -max_len=256 -len_control=0 -timeout=30
    -artifact_prefix="$run/" -print_final_stats=1)
  [[ ! -f fuzz/$target.dict ]] || options+=(-dict="fuzz/$target.dict")
  "build/fuzz/bin/${target}_fuzz" "${options[@]}" "$run/corpus" >"$run/log" 2>&1 &
  targets+=("$target")
  pids+=($!)
done

failed=0
for index in "${!targets[@]}"; do
  log=build/fuzz/runs/${targets[index]}/log
  verdict=passed
  if ! wait "${pids[index]}"; then
    verdict=FAILED
    failed=$((failed + 1))
    grep -v '^#[0-9]' "$log" | tail -n 80
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  printf '%-15s %9s executions  %s\n' "${targets[index]}" "${executions:-0}" "$verdict"
done

echo "$((${#targets[@]} - failed)) passed, $failed failed"
((failed == 0))
