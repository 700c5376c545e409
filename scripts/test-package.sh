#!/usr/bin/env bash
# Checks a built Debian package as a user would meet it: lintian finds no
# error, its dependencies can be installed, and the programs, desktop entry,
# icon and manual pages it installs work from their installed places.
set -euo pipefail
deb=$(realpath "${1:?usage: test-package.sh PACKAGE.deb}")

lintian --fail-on error --suppress-tags-from-file /dev/null "$deb"
apt-get install --simulate --quiet=2 "$deb" >/dev/null

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb --extract "$deb" "$root"

encoded=$(printf 'Hallo Welt!' | "$root/usr/bin/quirvel-cli" kodieren -m 3)
[[ "$encoded" == "Hleao llWt!" ]] || { echo "installed quirvel-cli gave '$encoded'" >&2; exit 1; }
test -x "$root/usr/bin/quirvel"
desktop-file-validate "$root/usr/share/applications/quirvel.desktop"
test -s "$root/usr/share/icons/hicolor/64x64/apps/quirvel.png"
man --warnings -l "$root/usr/share/man/man1/quirvel-cli.1.gz" >/dev/null
echo "package $(basename "$deb"): installed files work"
