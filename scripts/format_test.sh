#!/usr/bin/env bash
# Checks that scripts/format.sh --check fails and says why when git lists no
# file (outside a git checkout, or without git), rather than handing
# clang-format no file, which then checks its standard input.
set -uo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# check CASE COMMAND...: the check fails with the reason.
check() {
  local case=$1
  shift
  local output status
  output=$(timeout 60 "$@" --check </dev/null 2>&1)
  status=$?
  ((status == 1)) || fail "$case: status $status, not 1"
  grep -q "git lists no C++ files" <<<"$output" || fail "$case: the reason is missing: $output"
}

mkdir "$folder/scripts"
cp "$source/scripts/format.sh" "$folder/scripts/"
check "outside a git checkout" "$folder/scripts/format.sh"

mkdir "$folder/bin"
for command in bash dirname; do ln -s "$(command -v "$command")" "$folder/bin/"; done
check "without git" env PATH="$folder/bin" "$source/scripts/format.sh"

exit $((failures > 0))
