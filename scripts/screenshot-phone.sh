#!/usr/bin/env bash
# Photographs the page of the web build (build/web, which `make web` makes)
# as a phone shows it, in headless Chromium with mobile emulation, into
# docs/screenshot-phone.png, the picture in the README.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/browser/screenshot-phone.py "${1:-build/web}" docs/screenshot-phone.png
echo "wrote docs/screenshot-phone.png"
