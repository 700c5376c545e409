#!/usr/bin/env bash
# Checks cmake/wine-run.sh with stand-ins for Wine's loader: a program that
# never started is tried again and the retry reported; a failure with output,
# or one that goes on, is passed on unchanged; and a process that outlives
# the program does not keep the test running.
set -uo pipefail
runner=$(dirname "$0")/wine-run.sh
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# A loader that fails silently on its first FAILS calls, then runs as
# BEHAVIOUR says: "pass" writes and succeeds, "fail" writes and fails with 1.
loader() {
  local fails=$1 behaviour=$2
  cat >"$folder/loader" <<LOADER
#!/usr/bin/env bash
calls=\$(cat "$folder/calls" 2>/dev/null || echo 0)
echo \$((calls + 1)) >"$folder/calls"
((calls < $fails)) && exit 53
echo "Note: Google Test filter = Suite.Case"
[[ $behaviour == pass ]]
LOADER
  chmod +x "$folder/loader"
  rm -f "$folder/calls"
}

# check FAILS BEHAVIOUR STATUS CALLS REPORTED: the runner's status, how often
# it called the loader, and whether its output reports a retry.
check() {
  local fails=$1 behaviour=$2 status=$3 calls=$4 reported=$5
  loader "$fails" "$behaviour"
  output=$("$runner" "$folder/loader" test.exe)
  local got=$?
  local case="$fails silent failure(s), then $behaviour"
  ((got == status)) || fail "$case: status $got, not $status"
  [[ $(cat "$folder/calls") == "$calls" ]] || fail "$case: $(cat "$folder/calls") calls, not $calls"
  if [[ $reported == yes ]]; then
    grep -q "trying again" <<<"$output" || fail "$case: the retry is not reported"
  else
    ! grep -q "trying again" <<<"$output" || fail "$case: a retry is reported"
  fi
  if ((fails < 3)); then
    grep -q "Google Test filter" <<<"$output" || fail "$case: the program's output is lost"
  fi
}

check 0 pass 0 1 no
check 0 fail 1 1 no
check 2 pass 0 3 yes
check 1 fail 1 2 yes
check 3 pass 53 3 yes
# A program that leaves a process behind, holding what it wrote to, as a
# Wine helper process may: the test ends with the program all the same.
cat >"$folder/lingering" <<LOADER
#!/usr/bin/env bash
echo "Note: Google Test filter = Suite.Case"
sleep 30 &
LOADER
chmod +x "$folder/lingering"
started=$SECONDS
output=$("$runner" "$folder/lingering" test.exe)
((SECONDS - started < 10)) || fail "a process left behind kept the runner for $((SECONDS - started)) s"
grep -q "Google Test filter" <<<"$output" || fail "the output of a program that left a process behind is lost"

exit $((failures > 0))
