#!/usr/bin/env bash
# Photographs the Windows program under Wine into docs/screenshot-windows.png:
# the x86-64 build of the window (the 32-bit one needs a 32-bit Wine) on a
# virtual X display, through Wine's X11 driver. Installs what is missing, and
# configures and builds the windows-x64 preset first if needed.
#   scripts/screenshot-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh window linux windows screenshots

build=build/windows-x64
exe=$build/ui/quirvel.exe
[[ -f $build/CMakeCache.txt ]] || cmake --preset windows-x64 >/dev/null
cmake --build --preset windows-x64 --target quirvel >/dev/null

wine64=$(dpkg -L wine64 | grep '/wine64$' | head -n 1)
wineserver=$(dpkg -L wine64 | grep '/wineserver64$' | head -n 1)
export WINEPREFIX=$PWD/$build/screenshot-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

workdir=$(mktemp -d)
xvfb_pid=
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  [[ -z $xvfb_pid ]] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to the descriptor.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$workdir/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $workdir/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$workdir/display")

rm -rf "$WINEPREFIX"
"$wine64" wineboot --init </dev/null >/dev/null 2>&1
# Wine's own desktop draws the window's frame and caption, which no window
# manager would draw here.
"$wine64" explorer /desktop=screenshot,1024x768 "$exe" </dev/null >/dev/null 2>&1 &

desktop=
for _ in $(seq 300); do
  desktop=$(xwininfo -root -tree 2>/dev/null | awk '/1024x768\+0\+0/ {print $1; exit}')
  [[ -n $desktop ]] && break
  sleep 0.1
done
[[ -n $desktop ]] || { echo "screenshot-windows: Wine's desktop did not appear" >&2; exit 1; }
sleep 5  # lets the window appear and paint

mkdir -p docs
# The desktop is of one colour: trimming it leaves the window.
import -window root "$workdir/desktop.png"
convert "$workdir/desktop.png" -trim +repage docs/screenshot-windows.png
echo "wrote docs/screenshot-windows.png ($(identify -format '%wx%h' docs/screenshot-windows.png))"
