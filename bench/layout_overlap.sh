#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The drill window and the score window at start and after each layout
# command, on screens of 800x600, 1024x768 and 1280x1024 at the scale factors
# 1, 1.5 and 2, and on a 1280x1024 screen of 192 dpi, on Qt's offscreen
# platform (bench/layout_overlap.cpp): the rectangles, how much of the score
# window the drill window covers, and whether both stand wholly on the
# screen. Pictures of each case go to <build-dir>/layout-overlap/.
#
# Usage: bench/layout_overlap.sh [build-dir]
set -euo pipefail
build=${1:-build}
program="$build/bench/bench_layout_overlap"
[[ -x $program ]] || { echo "layout_overlap.sh: $program is missing (make bench builds it)" >&2; exit 2; }
out="$build/layout-overlap"
mkdir -p "$out"

screen_config() {  # width height dpi -> the path of a configuration of one screen
  local file="$out/screen-$1x$2-$3dpi.json"
  printf '{ "screens": [ { "name": "%sx%s", "x": 0, "y": 0, "width": %s, "height": %s, "logicalDpi": %s, "logicalBaseDpi": 96, "dpr": 1 } ] }\n' \
    "$1" "$2" "$1" "$2" "$3" >"$file"
  echo "$file"
}

run() {  # name width height dpi scale
  echo "== $1"
  QT_QPA_PLATFORM="offscreen:configfile=$(screen_config "$2" "$3" "$4")" QT_SCALE_FACTOR="$5" \
    QT_FATAL_WARNINGS=0 "$program" "$out/$1" 2>/dev/null
}

for screen in 800x600 1024x768 1280x1024; do
  for scale in 1 1.5 2; do
    run "${screen}-scale$scale" "${screen%x*}" "${screen#*x}" 96 "$scale"
  done
done
run "1280x1024-192dpi" 1280 1024 192 1
echo "pictures: $out/<case>/<step>.png"
