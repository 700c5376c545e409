#!/usr/bin/env bash
# Checks a Windows program as it is delivered: a 32-bit executable that needs
# no DLL beside the system's (none of MinGW's runtime DLLs). quirvel.exe must
# be a GUI program with the icon (64 × 64, 256 colours), the manifest asking
# for the Common Controls 6.0.0.0 for x86, and the version information
# Explorer shows: product name, description, this source tree's version and
# the copyright. quirvel-cli.exe must be a console program.
#   scripts/check-windows-exe.sh build/windows-x86/ui/quirvel.exe
#   scripts/check-windows-exe.sh build/windows-x86/cli/quirvel-cli.exe
set -euo pipefail

exe=${1:?usage: $0 PROGRAM.exe}
failures=0
fail() { echo "check-windows-exe: $exe: $*" >&2; failures=$((failures + 1)); }

[[ -f $exe ]] || { echo "check-windows-exe: $exe does not exist" >&2; exit 1; }

headers=$(i686-w64-mingw32-objdump -p "$exe" 2>&1 || true)
grep -q 'file format pei-i386' <<<"$headers" || fail "not an i386 PE file"
grep -Eq '^Magic[[:space:]]+010b[[:space:]]+\(PE32\)' <<<"$headers" || fail "not PE32"
console=false
[[ $(basename "$exe") == quirvel-cli.exe ]] && console=true
if $console; then
  grep -Eq '^Subsystem[[:space:]]+00000003[[:space:]]+\(Windows CUI\)' <<<"$headers" ||
    fail "not a console program"
else
  grep -Eq '^Subsystem[[:space:]]+00000002[[:space:]]+\(Windows GUI\)' <<<"$headers" ||
    fail "not a GUI program"
fi

system_dlls='^(kernel32|user32|gdi32|comctl32|comdlg32|advapi32|shell32|ole32|oleaut32|uxtheme|msvcrt|ws2_32|version|imm32|winmm)\.dll$'
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
[[ -n $imports ]] || fail "imports no DLL at all"
mingw_runtime='^(libgcc_s_.*|libstdc\+\+-.*|libwinpthread-.*|libssp-.*)\.dll$'
while read -r dll; do
  [[ -z $dll ]] && continue
  if grep -Eqi "$mingw_runtime" <<<"$dll"; then
    fail "needs $dll, a MinGW runtime DLL that must be linked in statically"
  elif ! grep -Eqi "$system_dlls" <<<"$dll"; then
    fail "imports $dll, which Windows does not ship"
  fi
done <<<"$imports"

if $console; then
  if ((failures)); then exit 1; fi
  echo "check-windows-exe: $exe: PE32 console program, $(stat -c %s "$exe") bytes, imports $(tr '\n' ' ' <<<"$imports")"
  exit 0
fi

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT

if wrestool -x --type=14 "$exe" >"$workdir/icon.ico" 2>/dev/null && [[ -s $workdir/icon.ico ]]; then
  icons=$(icotool -l "$workdir/icon.ico")
  [[ $(wc -l <<<"$icons") -eq 1 ]] || fail "the icon group holds more than one image"
  grep -q -- '--width=64 --height=64 --bit-depth=8 --palette-size=256' <<<"$icons" ||
    fail "the icon is not 64 × 64 with 256 colours: $icons"
else
  fail "has no icon group"
fi

manifest=$(wrestool -x --raw --type=24 "$exe" 2>/dev/null | tr -s '[:space:]' ' ')
if [[ -z $manifest ]]; then
  fail "has no manifest"
else
  common_controls='<assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0" processorArchitecture="x86"'
  grep -qF "$common_controls" <<<"$manifest" ||
    fail "the manifest does not ask for the Common Controls 6.0.0.0 for x86"
fi

version=$(sed -n 's/^project(Quirvel VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")
expected_version_info="ProductName: Quirvel
FileDescription: Quirvel – Spaltentransposition für Texte
FileVersion: $version
ProductVersion: $version
FileVersionNumber: $version.0
ProductVersionNumber: $version.0
LegalCopyright: Copyright © 2026 The Quirvel developers"
version_info=$(exiftool -short -short -ProductName -FileDescription -FileVersion -ProductVersion \
  -FileVersionNumber -ProductVersionNumber -LegalCopyright "$exe")
[[ $version_info == "$expected_version_info" ]] ||
  fail "the version information is not as expected:"$'\n'"$(diff <(echo "$expected_version_info") <(echo "$version_info"))"

if ((failures)); then exit 1; fi
echo "check-windows-exe: $exe: PE32 GUI program, $(stat -c %s "$exe") bytes, imports $(tr '\n' ' ' <<<"$imports")with icon, manifest and version $version"
