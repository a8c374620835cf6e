#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Instructions from the process start to the first frame of the main window on
# the screen (painted, flushed and drawn by the X server), counted by
# valgrind's callgrind, for Sumbreeze and two yardsticks built the same way: a
# minimal Qt window showing one line of text, and a bare Qt window. Prints the
# counts and Sumbreeze's two ratios.
#
# Sumbreeze is counted through bench_first_frame, which runs exactly the
# program's start-up and ends after that first frame; the yardsticks end there
# too (--end-at-first-frame). X runs without a window manager, on the xcb
# platform; without a display the script starts a virtual one (xvfb-run).
# The profiles stay in <build-dir>/first-frame/ for callgrind_annotate.
#
# Usage: bench/first_frame.sh [build-dir] [runs]   (median of runs, 1 by default)
set -euo pipefail
build=${1:-build}
runs=${2:-1}

if [[ -z ${DISPLAY:-} ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs"
fi
command -v valgrind >/dev/null || { echo "first_frame.sh: valgrind is not installed (make bench installs it)" >&2; exit 2; }
"$build/bench/map_timer" --check-no-window-manager
export QT_QPA_PLATFORM=xcb

out="$build/first-frame"
mkdir -p "$out"
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

count() {  # name program [arguments...] -> median instruction count
  local name=$1 counts=()
  shift
  "$@" >/dev/null 2>&1  # fontconfig's caches and the file cache warm, outside the count
  for ((i = 1; i <= runs; i++)); do
    local file="$out/$name.$i.callgrind"
    valgrind --tool=callgrind --callgrind-out-file="$file" "$@" >/dev/null 2>"$out/$name.$i.log" || {
      echo "first_frame.sh: $name failed under valgrind, see $out/$name.$i.log" >&2
      exit 1
    }
    counts+=("$(awk '/^(summary|totals):/ { print $2; exit }' "$file")")
  done
  printf '%s\n' "${counts[@]}" | median
}

sumbreeze=$(count sumbreeze "$build/bench/bench_first_frame")
text=$(count text "$build/bench/bench_minimal_qt_text" --end-at-first-frame)
bare=$(count bare "$build/bench/bench_minimal_qt" --end-at-first-frame)

millions() { awk -v n="$1" 'BEGIN { printf "%.1f M", n / 1e6 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
median_note=""
((runs > 1)) && median_note=", median of $runs runs"
echo "instructions from the start to the first frame on the screen (callgrind, xcb, no window manager$median_note)"
echo "  Sumbreeze                          $(millions "$sumbreeze")"
echo "  minimal Qt window with one text    $(millions "$text")"
echo "  bare Qt window                     $(millions "$bare")"
echo "ratios: Sumbreeze / text window $(ratio "$sumbreeze" "$text"), Sumbreeze / bare window $(ratio "$sumbreeze" "$bare")"
echo "profiles: $out/*.callgrind (callgrind_annotate --inclusive=yes FILE)"
