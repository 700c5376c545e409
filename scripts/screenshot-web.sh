#!/usr/bin/env bash
# Photographs the page of the web build (build/web, which `make web` makes)
# in headless Chromium into docs/screenshot-web.png, the picture in the README.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/browser/screenshot.py "${1:-build/web}" docs/screenshot-web.png
echo "wrote docs/screenshot-web.png"
