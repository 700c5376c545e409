#!/usr/bin/env bash
# Photographs the page of the web build (build/web, which `make web` makes)
# with the section "Modul finden" at work, in headless Chromium, into
# docs/screenshot-finder.png, the picture in the README.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/browser/screenshot-finder.py "${1:-build/web}" docs/screenshot-finder.png
echo "wrote docs/screenshot-finder.png"
