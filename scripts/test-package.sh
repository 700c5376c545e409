#!/usr/bin/env bash
# Checks a built Debian package as a user would meet it: lintian finds no
# error or warning, its dependencies can be installed and bring what the
# window needs at run time, and the programs, desktop entry, AppStream data,
# icons, bash completion, manual pages and licence it installs work from their
# installed places.
set -euo pipefail
deb=$(realpath "${1:?usage: test-package.sh PACKAGE.deb}")

# A first upload closes no bug report; that is the one warning expected.
lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs "$deb"
apt-get install --simulate --quiet=2 "$deb" >/dev/null

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb --extract "$deb" "$root"
fail() { echo "test-package: $*" >&2; exit 1; }

# Without the platform plugin the window cannot open; shlibdeps does not see
# it, as Qt loads it at run time.
depends=$(dpkg-deb --field "$deb" Depends)
multiarch=$(dpkg-architecture --query DEB_HOST_MULTIARCH)
plugin=/usr/lib/$multiarch/qt6/plugins/platforms/libqxcb.so
plugin_package=$(dpkg --search "$plugin" | cut -d: -f1)
grep -Eq "(^|, )$plugin_package( |,|$)" <<<"$depends" ||
  fail "the X11 platform plugin comes with $plugin_package, which Depends does not name: $depends"

encoded=$(printf 'Hallo Welt!' | "$root/usr/bin/quirvel-cli" kodieren -m 3)
[[ "$encoded" == "Hleao llWt!" ]] || fail "installed quirvel-cli gave '$encoded'"
version=$(dpkg-deb --field "$deb" Version)
reported=$("$root/usr/bin/quirvel-cli" --version | head -n 1)
[[ $reported == "quirvel-cli ${version%-*}" ]] || fail "quirvel-cli --version says '$reported' in package $version"
test -x "$root/usr/bin/quirvel"
desktop-file-validate "$root/usr/share/applications/quirvel.desktop"
appstreamcli validate-tree --no-net "$root"
man --warnings -l "$root/usr/share/man/man1/quirvel-cli.1.gz" >/dev/null
for page in quirvel quirvel-cli; do
  zgrep -q "^\.TH .* \"Quirvel ${version%-*}\"" "$root/usr/share/man/man1/$page.1.gz" ||
    fail "the manual page $page(1) does not name version ${version%-*}"
  zgrep -Eq '^\.TH [^"]*"[A-Z][a-z]+ [0-9]{4}"' "$root/usr/share/man/man1/$page.1.gz" ||
    fail "the manual page $page(1) has no date"
done

grep -qx 'License: Expat' "$root/usr/share/doc/quirvel/copyright" || fail "the copyright file names no MIT (Expat) licence"
! grep -rqi 'all rights reserved' "$root" || fail "a file still says 'All rights reserved'"

icons=$root/usr/share/icons/hicolor
grep -q '<svg' "$icons/scalable/apps/quirvel.svg" || fail "no scalable icon"
png_size() { od --address-radix=n --format=u1 --skip-bytes=16 --read-bytes=8 "$1" |
  awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'; }
for size in 16 22 24 32 48 64 128 256; do
  icon=$icons/${size}x${size}/apps/quirvel.png
  [[ -s $icon && $(png_size "$icon") == "${size}x${size}" ]] || fail "no ${size}x${size} icon"
done

# The completion as bash offers it after COMMAND_LINE (words split at spaces
# and at "=", as bash does), sorted and on one line.
completions() {
  bash -c '
    source /usr/share/bash-completion/bash_completion
    source "$1"
    COMP_LINE=$2 COMP_POINT=${#2}
    read -ra COMP_WORDS <<<"${2//=/ = }"
    [[ $2 == *" " || $2 == *= ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _quirvel_cli quirvel-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}" | sort | paste -sd " "' \
    _ "$root/usr/share/bash-completion/completions/quirvel-cli" "$1"
}
mkdir "$root/texts" && touch "$root/texts/brief.txt" "$root/texts/notiz.txt"
while IFS='|' read -r command_line expected; do
  offered=$(cd "$root/texts" && completions "$command_line")
  [[ $offered == "$expected" ]] || fail "completing '$command_line' offers '$offered', not '$expected'"
done <<'CASES'
quirvel-cli |--help --version dekodieren knacken kodieren raster reparieren
quirvel-cli ra|raster
quirvel-cli r|raster reparieren
quirvel-cli reparieren -|--encoding --help --wort -m
quirvel-cli de|dekodieren
quirvel-cli kodieren -|--encoding --help -m
quirvel-cli dekodieren --|--alle --encoding --help
quirvel-cli knacken -|--encoding --help --text --wort -n
quirvel-cli raster -|--encoding --help -m
quirvel-cli raster --encoding |utf-8 windows-1252
quirvel-cli raster -m 5 |brief.txt notiz.txt
quirvel-cli kodieren --encoding |utf-8 windows-1252
quirvel-cli knacken --encoding=w|windows-1252
quirvel-cli kodieren -m |
quirvel-cli dekodieren --alle=|
quirvel-cli kodieren -m 4 |brief.txt notiz.txt
quirvel-cli dekodieren n|notiz.txt
quirvel-cli kodieren -- -|
quirvel-cli kodieren -- |brief.txt notiz.txt
CASES
echo "package $(basename "$deb"): installed files work"
