#!/usr/bin/env bash
# Runs Debian 12's own Node.js, the one the page's checks must run on: the
# machine's node when it is Debian's, else the one that
# `scripts/install-dependencies.sh web` unpacked into build/debian-node beside
# a Node.js of the machine's own.
#   scripts/debian-node.sh node_modules/eslint/bin/eslint.js page
set -euo pipefail
unpacked=$(dirname "$0")/../build/debian-node

if dpkg-query -W -f='${Depends}' nodejs 2>/dev/null | grep -q libnode; then
  exec node "$@"
fi
libnode=$(find "$unpacked/usr/lib" -name 'libnode.so.*' -print -quit 2>/dev/null || true)
if [[ -z $libnode ]]; then
  echo "debian-node: Debian's Node.js is missing; run 'scripts/install-dependencies.sh web'." >&2
  exit 2
fi
LD_LIBRARY_PATH=$(dirname "$libnode")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH} exec "$unpacked/usr/bin/node" "$@"
