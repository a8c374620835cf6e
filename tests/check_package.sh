#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package from a build with CPack, into a temporary folder,
# and checks it with lintian: no error and no warning may remain (the package
# ships its own overrides, each with its reason). Exits with 77, which CTest
# counts as skipped, when lintian or Debian's package tools are missing.
# Usage: tests/check_package.sh <build-dir>
set -euo pipefail
for tool in lintian dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (make package installs it)"
    exit 77
  fi
done
build=$(realpath "$1")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if ! cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log" >&2
  echo "FAIL: cpack could not make the package" >&2
  exit 1
fi
debs=("$out"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: cpack made no single .deb" >&2; exit 1; }
# lintian warns on standard error when run as root, which the tests are.
lintian --fail-on error,warning --display-info "${debs[0]}" 2> >(grep -v 'root privileges' >&2)
echo "lintian found no error and no warning in $(basename "${debs[0]}")"
