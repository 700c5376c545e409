#!/usr/bin/env bash
# Photographs the page of the web build (build/web, which `make web` makes)
# with the section "Raster" at work, in headless Chromium, into
# docs/screenshot-raster.png, the picture in the README.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/browser/screenshot-raster.py "${1:-build/web}" docs/screenshot-raster.png
echo "wrote docs/screenshot-raster.png"
