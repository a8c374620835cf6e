#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time and peak memory of Sumbreeze beside a minimal Qt Widgets
# program built the same way: the time from starting the program to its main
# window being mapped, and the peak resident memory (VmHWM) one second later.
# A second yardstick shows one line of text, and so also loads the system's
# fonts, which takes about half of Sumbreeze's start-up.
# Usage (no screen needed):  xvfb-run -a bench/startup.sh [build-dir] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-10}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure() {  # title program -> "median-ms median-kB"
  local title=$1 program=$2 times=() peaks=()
  "$build/bench/map_timer" "$title" "$program" >/dev/null 2>&1  # warm the file cache
  for ((i = 0; i < runs; i++)); do
    read -r ms kb < <("$build/bench/map_timer" "$title" "$program" 2>/dev/null)
    times+=("$ms")
    peaks+=("$kb")
  done
  echo "$(printf '%s\n' "${times[@]}" | median) $(printf '%s\n' "${peaks[@]}" | median)"
}

read -r app_ms app_kb < <(measure Verovozaru "$build/sumbreeze")
read -r min_ms min_kb < <(measure Minimal "$build/bench/bench_minimal_qt")
read -r text_ms text_kb < <(measure "Minimal text" "$build/bench/bench_minimal_qt_text")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "medians of $runs runs each"
echo "start to window mapped: Sumbreeze ${app_ms} ms;" \
  "minimal Qt window ${min_ms} ms (ratio $(ratio "$app_ms" "$min_ms"));" \
  "minimal Qt window with text ${text_ms} ms (ratio $(ratio "$app_ms" "$text_ms"))"
echo "peak memory (VmHWM):    Sumbreeze ${app_kb} kB;" \
  "minimal Qt window ${min_kb} kB (ratio $(ratio "$app_kb" "$min_kb"));" \
  "minimal Qt window with text ${text_kb} kB (ratio $(ratio "$app_kb" "$text_kb"))"
