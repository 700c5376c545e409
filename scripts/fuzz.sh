#!/usr/bin/env bash
# Runs every fuzz target that fuzz/CMakeLists.txt builds for a bounded time,
# starting from its seed corpus in fuzz/corpus/<target>, and fails on any
# finding (crash, sanitizer report, broken property, hang or memory blow-up)
# and on a target without seeds. Build the targets first:
#   cmake --preset fuzz && cmake --build --preset fuzz
#
#   scripts/fuzz.sh                        about a minute per target
#   scripts/fuzz.sh 3600                   an hour per target
#   FUZZ_SECONDS=3600 make fuzz            the same through make
#   scripts/fuzz.sh 600 fuzz_round_trip    only the named targets
#
# The seeds are copied to build/fuzz/runs/<target>/corpus, so the tree stays as
# it is; what the fuzzer learns and finds stays under build/fuzz/runs.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-${FUZZ_SECONDS:-60}}
shift $(($# > 0 ? 1 : 0))
targets=("$@")

binaries=build/fuzz/fuzz
runs=build/fuzz/runs
if ((${#targets[@]} == 0)); then
  if [[ ! -f $binaries/targets.txt ]]; then
    echo "The fuzz targets are not configured: cmake --preset fuzz && cmake --build --preset fuzz" >&2
    exit 2
  fi
  mapfile -t targets <"$binaries/targets.txt"
fi
for target in "${targets[@]}"; do
  if [[ -z $(ls -A "fuzz/corpus/$target" 2>/dev/null) ]]; then
    echo "$target has no seeds: put a few inputs into fuzz/corpus/$target" >&2
    exit 2
  fi
done
# A single input slower than this is a finding: the cipher is linear in the text.
per_input_timeout=25

export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

failed=()
for target in "${targets[@]}"; do
  binary=$binaries/$target
  if [[ ! -x $binary ]]; then
    echo "$target is not built: cmake --preset fuzz && cmake --build --preset fuzz" >&2
    exit 2
  fi
  run=$runs/$target
  rm -rf "$run"
  mkdir -p "$run/corpus" "$run/findings"
  cp fuzz/corpus/"$target"/* "$run/corpus/"

  # The schedule gives inputs that run fast more turns, as Centipede does by
  # default. A target's inputs can differ a hundredfold in cost (the repair's
  # stages do); without it, most of the minute went to the slowest of them.
  status=0
  "$binary" -max_total_time="$seconds" -timeout="$per_input_timeout" -print_final_stats=1 \
    -entropic_scale_per_exec_time=1 \
    -artifact_prefix="$run/findings/" "$run/corpus" >"$run/log" 2>&1 || status=$?

  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$run/log")
  if ((status == 0)) && [[ -z $(ls -A "$run/findings") ]]; then
    echo "$target: ${executions:-?} executions in ${seconds} s, no finding"
  else
    echo "$target: FINDING after ${executions:-?} executions (exit status $status)" >&2
    grep -E 'ERROR|SUMMARY|property broken|runtime error' "$run/log" | head -n 20 >&2 || true
    for finding in "$run/findings"/*; do
      [[ -e $finding ]] && echo "  input: $finding  (replay: $binary $finding)" >&2
    done
    echo "  full log: $run/log" >&2
    failed+=("$target")
  fi
done

if ((${#failed[@]})); then
  echo "Fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
