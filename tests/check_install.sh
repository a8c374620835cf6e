#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and checks that the program,
# its desktop entry, its icons and its metainfo are in place and valid.
# Usage: tests/check_install.sh <build-dir>
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
app=org.sumbreeze.Sumbreeze
[[ -x $prefix/bin/sumbreeze ]] || fail "no program in bin"
desktop=$prefix/share/applications/$app.desktop
metainfo=$prefix/share/metainfo/$app.metainfo.xml
[[ -f $desktop ]] || fail "no desktop entry"
[[ -f $metainfo ]] || fail "no metainfo"
for size in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png
  [[ -f $icon ]] || fail "no ${size}x${size} icon"
  # A PNG's width and height stand at bytes 16..23 of the file.
  read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
    awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
  [[ $width == "$size" && $height == "$size" ]] || fail "icon $size is ${width}x${height}"
done
grep -q '^Categories=.*Education;.*Math;' "$desktop" || fail "desktop entry not in Education/Math"
grep -q '^Exec=sumbreeze$' "$desktop" || fail "desktop entry does not start the program"
grep -q "^Icon=$app\$" "$desktop" || fail "desktop entry names another icon"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
appstreamcli validate --no-net "$metainfo" || fail "metainfo does not validate"
# Nothing else is installed: no tests, no benchmarks, no tools.
extra=$(find "$prefix" -type f | grep -v -e "/bin/sumbreeze$" -e "/share/applications/" \
  -e "/share/metainfo/" -e "/share/icons/hicolor/" || true)
[[ -z $extra ]] || fail "installed more than the program: $extra"
echo "install checks passed"
