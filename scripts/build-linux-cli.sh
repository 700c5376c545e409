#!/usr/bin/env bash
# Builds quirvel-cli of the Linux build (build/linux), which the page's tests
# compare the page with; configures that build first if it is not yet. After
# `make test-linux` it is up to date at once.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -f build/linux/CMakeCache.txt ]] || cmake --preset linux >/dev/null
cmake --build --preset linux --target quirvel-cli -j "$(nproc)"
