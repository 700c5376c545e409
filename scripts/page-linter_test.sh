#!/usr/bin/env bash
# Checks what `scripts/install-dependencies.sh web` installs for the page's
# checks against Debian 12's own Node.js (scripts/debian-node.sh): every npm
# package that package-lock.json pins allows it, and ESLint, with the
# project's eslint.config.mjs, lists a finding (status 1 and the rule's name)
# rather than failing itself.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
node=scripts/debian-node.sh
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

version=$($node --version) || exit 1
[[ $version == v18.* ]] || fail "Debian 12's Node.js is 18, not $version"

# semver is the module npm itself compares engines with.
refused=$($node --input-type=module -e '
  import {createRequire} from "node:module";
  const require = createRequire(process.cwd() + "/");
  const semver = require("semver");
  const lock = require("./package-lock.json");
  for (const [path, found] of Object.entries(lock.packages)) {
    const wanted = found.engines?.node;
    if (wanted && !semver.satisfies(process.version, wanted)) console.log(`${path} (${wanted})`);
  }') || fail "the engines of package-lock.json could not be read"
[[ -z $refused ]] || fail "packages that need another Node.js than $version:"$'\n'"$refused"

output=$(printf 'export function same(a, b) {\n  return a == b;\n}\n' |
  $node node_modules/eslint/bin/eslint.js --stdin --stdin-filename page/finding.js 2>&1)
status=$?
((status == 1)) || fail "ESLint ended with status $status, not 1, on a finding"
grep -q eqeqeq <<<"$output" || fail "ESLint did not list the finding of rule eqeqeq"
((failures == 0)) || echo "$output"

((failures == 0)) && echo "ESLint lists findings on Node.js $version"
exit $((failures > 0))
