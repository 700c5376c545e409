#!/usr/bin/env bash
# Renders the window offscreen into docs/screenshot-linux.png, the picture in
# the README. Builds the small renderer in the given build folder (default
# build/linux, which `make test-linux` configures; it needs the tests enabled).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/linux}

cmake --build "$build" --target quirvel_screenshot
QT_QPA_PLATFORM=offscreen "$build/ui/tests/qt/quirvel_screenshot" docs/screenshot-linux.png
echo "wrote docs/screenshot-linux.png"
