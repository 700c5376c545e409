#!/usr/bin/env bash
# Installs the Debian packages of the named groups. A group holds what one
# part of the work needs beyond the groups it builds on: the window alone
# (window), the rest of the Linux build (linux), and on those two the Windows
# build, the page, the fuzz targets, the Debian package and the benchmarks.
# The Makefile names the groups of each of its steps. Run as root; installs
# only what is missing. The group web also installs the npm packages of
# package.json, at the versions package-lock.json pins (ESLint, which checks
# the page's scripts; axe-core, which checks its accessibility; Lighthouse,
# which the benchmarks run on Debian's Chromium), with the machine's npm or
# else Debian's; and where the machine's Node.js is not Debian's, it unpacks
# Debian 12's into build/debian-node, for the test that the page's checks
# run on it (scripts/debian-node.sh).
#   scripts/install-dependencies.sh window            what `make run` needs
#   scripts/install-dependencies.sh window linux web  several groups at once
set -euo pipefail

declare -A groups=(
  # Building and running the window on Linux: the window preset.
  [window]="build-essential cmake qt6-base-dev qt6-wayland fonts-dejavu-core"
  # The rest of the Linux build: GoogleTest (the package for the native
  # builds, its sources for the cross builds); the language model of
  # quirvel-cli knacken, made by a Python script from word lists and the
  # running text of the manual pages; rsvg-convert, which renders the
  # desktop's icon at each size; python3 also checks the icon's drawing;
  # bash-completion, to check the completion against the options; a virtual
  # display, a session bus and AT-SPI with its Python binding, to read the
  # window as a screen reader does.
  [linux]="libgtest-dev googletest python3 wngerman wamerican manpages-de manpages librsvg2-bin bash-completion xvfb dbus-daemon at-spi2-core python3-pyatspi"
  # The Windows program, Wine to test it, and tools that read its resources.
  [windows]="g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64 wine64 icoutils libimage-exiftool-perl"
  # The page in the browser, librsvg2-bin for the app's icons, and the three
  # engines it is tested in (scripts/browser/pagetest): Chromium with its
  # driver, Firefox ESR over WebDriver BiDi (python3-wsproto, its WebSocket),
  # and WebKitGTK's driver with its MiniBrowser, which needs a display
  # (xvfb).
  [web]="emscripten node-acorn librsvg2-bin python3-selenium chromium chromium-driver firefox-esr python3-wsproto webkit2gtk-driver libwebkit2gtk-4.1-0 xvfb"
  # The fuzz targets: clang's libFuzzer and sanitizers.
  [fuzz]="clang libclang-rt-14-dev"
  # The Debian package and its checks.
  [package]="dpkg-dev lintian desktop-file-utils appstream bash-completion man-db"
  # The check that the C++ sources are formatted, and git, which lists them.
  [format]="clang-format git"
  # The benchmarks.
  [bench]="libbenchmark-dev hyperfine time"
  # The screenshots of the Windows program under Wine on a virtual display.
  [screenshots]="xvfb x11-utils imagemagick"
)

known=$(printf '%s\n' "${!groups[@]}" | sort | paste -sd ' ')
if (($# == 0)); then
  echo "usage: $0 GROUP... (groups: $known)" >&2
  exit 2
fi
packages=()
for group in "$@"; do
  [[ -v groups[$group] ]] || { echo "$0: no group '$group' (groups: $known)" >&2; exit 2; }
  read -ra members <<<"${groups[$group]}"
  packages+=("${members[@]}")
done

# install_missing PACKAGE...: installs those that are not installed yet.
install_missing() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

npm_packages=false
[[ " $* " == *" web "* ]] && npm_packages=true
# A Node.js of its own may bring npm; Debian's would replace it.
if $npm_packages && ! command -v npm >/dev/null; then
  packages+=(npm)
fi
install_missing "${packages[@]}"
$npm_packages || exit 0
cd "$(dirname "$0")/.."

# The page's checks must run on Debian 12's own Node.js. Beside a Node.js of
# the machine's own, Debian's is unpacked into build/debian-node, where
# scripts/debian-node.sh runs it; it needs the packages its library needs.
debian_node=build/debian-node
if ! dpkg-query -W -f='${Depends}' nodejs 2>/dev/null | grep -q libnode &&
  [[ ! -x $debian_node/usr/bin/node ]]; then
  apt-get update -qq
  version=$(apt-cache show --no-all-versions libnode108 | sed -n 's/^Version: //p')
  echo "Unpacking Debian's Node.js $version into $debian_node"
  mapfile -t needs < <(apt-cache show --no-all-versions libnode108 |
    sed -n 's/^Depends: //p' | tr ',' '\n' | sed 's/(.*//; s/ //g')
  install_missing "${needs[@]}"
  mkdir -p "$debian_node/packages"
  (cd "$debian_node/packages" &&
    apt-get download -qq -o APT::Sandbox::User=root "nodejs=$version" "libnode108=$version")
  for package in "$debian_node"/packages/*.deb; do dpkg-deb -x "$package" "$debian_node"; done
  rm -r "$debian_node/packages"
fi

# node_modules/ is installed anew whenever package-lock.json changed.
if ! cmp -s package-lock.json node_modules/.installed-lock.json; then
  echo "Installing the npm packages of package-lock.json"
  npm ci --no-audit --no-fund --loglevel=error >/dev/null
  cp package-lock.json node_modules/.installed-lock.json
fi
