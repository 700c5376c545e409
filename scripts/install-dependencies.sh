#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quirvel
# need. Run as root; installs only what is missing.
set -euo pipefail

packages=(
  # Build and tests
  build-essential cmake ninja-build libgtest-dev googletest
  # The window on Linux
  qt6-base-dev fonts-dejavu-core xvfb xauth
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
