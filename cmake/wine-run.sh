#!/usr/bin/env bash
# wine-run.sh LOADER PROGRAM ARGUMENTS...: runs a Windows test program under
# Wine's LOADER for CTest, its output passed on as it comes.
#
# Under load Wine now and then gives up on a process before the program
# starts: the loader ends at once with a failure and without a byte of
# output. A test program always writes before its first test (GoogleTest
# names its filter), so a run that failed with no output ran no test. It is
# tried again, at most three times in all, and each retry is reported in the
# test's output. A run that wrote anything counts as it is, pass or fail, so
# a real failure is never retried away.
#
# The program writes to a file, which is followed until it ends: a Wine
# process it started and that outlives it holds the file, not CTest's pipe,
# so the test ends with the program.
loader=$1
shift
output=$(mktemp) || exit 1
trap 'rm -f "$output"' EXIT
attempts=3
for ((attempt = 1; ; ++attempt)); do
  : >"$output"
  "$loader" "$@" </dev/null >"$output" 2>&1 &
  program=$!
  tail --follow --pid="$program" --sleep-interval=0.1 --lines=+1 "$output"
  wait "$program"
  status=$?
  if ((status == 0)) || [[ -s $output ]] || ((attempt == attempts)); then
    break
  fi
  echo "wine-run.sh: $1 ended with status $status before writing anything: Wine did not start it" \
    "(attempt $attempt of $attempts); trying again"
done
if ((attempt > 1)); then
  echo "wine-run.sh: $1 needed $attempt attempts to start under Wine"
fi
exit "$status"
