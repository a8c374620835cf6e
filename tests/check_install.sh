#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and checks that the program,
# its desktop entry, its icons, its metainfo, its manual page and its
# documents are in place and valid, and that the files that name the version
# agree with the build. Then installs the Debian package's own files (the
# component "debian") apart and checks those.
# Usage: tests/check_install.sh <build-dir>
set -euo pipefail
build=$1
prefix=$(mktemp -d)
debian=$(mktemp -d)
trap 'rm -rf "$prefix" "$debian"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
cmake --install "$build" --prefix "$debian" --component debian >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
# The version the build makes, and the package's Debian revision.
cpack_value() { sed -n "s/^set($1 \"\(.*\)\")\$/\1/p" "$build/CPackConfig.cmake"; }
version=$(cpack_value CPACK_PACKAGE_VERSION)
revision=$(cpack_value CPACK_DEBIAN_PACKAGE_RELEASE)
[[ -n $version && -n $revision ]] || fail "no version in the build's CPack configuration"

app=org.sumbreeze.Sumbreeze
[[ -x $prefix/bin/sumbreeze ]] || fail "no program in bin"
desktop=$prefix/share/applications/$app.desktop
metainfo=$prefix/share/metainfo/$app.metainfo.xml
[[ -f $desktop ]] || fail "no desktop entry"
[[ -f $metainfo ]] || fail "no metainfo"

# The icon: the SVG, and every PNG size at its own size.
svg=$prefix/share/icons/hicolor/scalable/apps/$app.svg
[[ -f $svg ]] || fail "no scalable icon"
grep -q '<svg' "$svg" || fail "the scalable icon is not SVG"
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
grep -q '^StartupWMClass=Sumbreeze$' "$desktop" || fail "desktop entry names another window class"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
# The project has no web page of its own yet, and invents none: AppStream 1.0
# asks for a homepage and fails the metainfo without one, so that one issue is
# shown as a note there. (AppStream 0.16, Debian 12's, does not know the issue,
# and refuses to be told about it.) Once the project has a page, it goes into
# the metainfo as <url type="homepage"> and this goes.
validate=(appstreamcli validate --no-net)
appstream_major=$(appstreamcli --version | sed -n 's/^AppStream version: \([0-9]*\)\..*/\1/p')
if [[ ${appstream_major:-0} -ge 1 ]]; then
  validate+=(--override=url-homepage-missing=info)
fi
"${validate[@]}" "$metainfo" || fail "metainfo does not validate"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
  fail "metainfo names another licence"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
[[ $newest == "$version" ]] || fail "metainfo's newest release is $newest, the build is $version"

# The manual page, compressed, of this version.
man=$prefix/share/man/man1/sumbreeze.1.gz
[[ -f $man ]] || fail "no manual page"
gzip -t "$man" || fail "manual page is not gzip"
gzip -dc "$man" | grep -q "^\.TH SUMBREEZE 1 .* \"Sumbreeze $version\"" ||
  fail "manual page is not of version $version"
if command -v groff >/dev/null; then
  warnings=$(gzip -dc "$man" | groff -man -Tutf8 -ww -z 2>&1)
  [[ -z $warnings ]] || fail "manual page: $warnings"
fi

# The documents: the machine-readable copyright file and the changelog.
doc=$prefix/share/doc/sumbreeze
head -1 "$doc/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright file is not in the machine-readable format"
grep -q '^License: GPL-3+$' "$doc/copyright" || fail "copyright file names another licence"
gzip -dc "$doc/changelog.gz" | head -1 | grep -q "^Sumbreeze $version," ||
  fail "changelog does not start with version $version"

# Nothing else is installed: no tests, no benchmarks, no tools, and not the
# Debian package's own files.
extra=$(find "$prefix" -type f | grep -v -e "/bin/sumbreeze$" -e "/share/applications/$app.desktop$" \
  -e "/share/metainfo/$app.metainfo.xml$" -e "/share/icons/hicolor/[^/]*/apps/$app\.\(png\|svg\)$" \
  -e "/share/man/man1/sumbreeze.1.gz$" -e "/share/doc/sumbreeze/\(copyright\|changelog.gz\)$" || true)
[[ -z $extra ]] || fail "installed more than the program: $extra"

# The Debian package's own files: its changelog, of this version and revision,
# and lintian's overrides; nothing else.
changelog=$debian/share/doc/sumbreeze/changelog.Debian.gz
[[ -f $changelog ]] || fail "no Debian changelog"
gzip -dc "$changelog" | head -1 | grep -q "^sumbreeze ($version-$revision) " ||
  fail "Debian changelog does not start with $version-$revision"
[[ -f $debian/share/lintian/overrides/sumbreeze ]] || fail "no lintian overrides"
[[ $(find "$debian" -type f | wc -l) == 2 ]] || fail "the Debian files are more than two"
echo "install checks passed"
