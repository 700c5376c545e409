#!/usr/bin/env bash
# Starts the window program that `make run` built (build/window/ui/quirvel).
# With --check it only tells whether there is a display to start it on.
set -euo pipefail
cd "$(dirname "$0")/.."
program=build/window/ui/quirvel

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "quirvel: no display (DISPLAY and WAYLAND_DISPLAY are unset); start it from a desktop session." >&2
  exit 1
fi
[[ "${1:-}" == --check ]] && exit 0
if [[ ! -x "$program" ]]; then
  echo "quirvel: $program is not built yet; 'make run' builds and starts it." >&2
  exit 1
fi
exec "$program"
