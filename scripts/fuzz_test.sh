#!/usr/bin/env bash
# Checks that scripts/fuzz.sh runs the fuzz targets the build names, with
# stand-ins for them in a tree of its own: a target without seeds fails the
# run before any target runs, and seeds without a target are no target.
set -uo pipefail
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

mkdir -p "$folder/scripts" "$folder/build/fuzz/fuzz" "$folder/fuzz/corpus/fuzz_seeded" \
  "$folder/fuzz/corpus/fuzz_removed"
cp "$(dirname "$0")/fuzz.sh" "$folder/scripts/"
echo seed >"$folder/fuzz/corpus/fuzz_seeded/seed"
echo seed >"$folder/fuzz/corpus/fuzz_removed/seed"
for target in fuzz_seeded fuzz_unseeded; do
  printf '#!/bin/sh\ntouch "%s/ran-%s"\necho "stat::number_of_executed_units: 7"\n' \
    "$folder" "$target" >"$folder/build/fuzz/fuzz/$target"
  chmod +x "$folder/build/fuzz/fuzz/$target"
done

# check CASE STATUS MESSAGE RAN TARGETS...: the build names TARGETS; the run
# ends with STATUS, says MESSAGE and ran the targets RAN names.
check() {
  local case=$1 status=$2 message=$3 ran=$4
  shift 4
  printf '%s\n' "$@" >"$folder/build/fuzz/fuzz/targets.txt"
  rm -f "$folder"/ran-*
  local output got
  output=$("$folder/scripts/fuzz.sh" 1 2>&1)
  got=$?
  ((got == status)) || fail "$case: status $got, not $status: $output"
  grep -q "$message" <<<"$output" || fail "$case: '$message' is missing: $output"
  local actual
  actual=$(cd "$folder" && ls ran-* 2>/dev/null | sed 's/^ran-//' | paste -sd ' ')
  [[ $actual == "$ran" ]] || fail "$case: ran '$actual', not '$ran'"
}

check "every built target" 0 "fuzz_seeded: 7 executions" "fuzz_seeded" fuzz_seeded
check "a target without seeds" 2 "fuzz_unseeded has no seeds" "" fuzz_seeded fuzz_unseeded

exit $((failures > 0))
