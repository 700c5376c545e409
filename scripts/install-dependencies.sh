#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quirvel
# need. Run as root; installs only what is missing.
set -euo pipefail

packages=(
  # Build and tests
  build-essential cmake libgtest-dev googletest
  # The language model of quirvel-cli knacken: its generator, word lists and
  # the manual pages whose running text gives the letter statistics
  python3 wngerman wamerican manpages-de manpages
  # The window on Linux
  qt6-base-dev qt6-wayland fonts-dejavu-core xvfb xauth
  # The icon: drawn by a Python script (python3 above), rendered at each size
  # by rsvg-convert
  librsvg2-bin
  # The Windows program, Wine to test it, and tools that read its resources
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64 wine64 icoutils libimage-exiftool-perl
  # The page in the browser, and Debian's headless Chromium to test it
  emscripten node-acorn python3-selenium chromium chromium-driver
  # Sanitizers and fuzzing
  clang libclang-rt-14-dev
  # The Debian package and its checks
  dpkg-dev lintian desktop-file-utils appstream bash-completion man-db
  # Benchmarks
  libbenchmark-dev hyperfine time
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
