#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time and peak memory of Sumbreeze beside two yardsticks built the
# same way: a bare Qt window, and a Qt window showing one line of text (which
# also loads the system's fonts, as every program with text on screen does).
# For each: the time from starting the program to its main window being mapped
# and to the first frame drawn in it, and the peak resident memory (VmHWM) one
# second later. The programs take turns run by run (the order rotating), so a
# machine that slows down or speeds up during the runs weighs on all of them
# alike. Prints the medians and Sumbreeze's ratios.
#
# It needs an X display without a window manager; without a display it starts
# a virtual one (xvfb-run). A program whose window is not mapped and drawn
# within STARTUP_TIMEOUT seconds (10) is ended, and the script stops saying so.
#
# Usage: bench/startup.sh [build-dir] [runs]   (10 runs by default)
set -euo pipefail
build=${1:-build}
runs=${2:-10}
limit=${STARTUP_TIMEOUT:-10}

if [[ -z ${DISPLAY:-} ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs"
fi
timer="$build/bench/map_timer"
[[ -x $timer ]] || { echo "startup.sh: $timer is missing (make bench builds it)" >&2; exit 2; }
"$timer" --check-no-window-manager
export QT_QPA_PLATFORM=xcb

names=("Sumbreeze" "bare Qt window" "Qt window with text")
short=("Sumbreeze" "bare" "text")
titles=("Verovozaru" "Minimal" "Minimal text")
programs=("$build/sumbreeze" "$build/bench/bench_minimal_qt" "$build/bench/bench_minimal_qt_text")
mapped=("" "" "")
drawn=("" "" "")
peak=("" "" "")

log=$(mktemp)
trap 'rm -f "$log"' EXIT
once() {  # index: one run, its figures added to the program's lists
  local figures
  if ! figures=$("$timer" --timeout "$limit" "${titles[$1]}" "${programs[$1]}" 2>"$log"); then
    cat "$log" >&2
    echo "startup.sh: stopped; no figures" >&2
    exit 1
  fi
  read -r m d k <<<"$figures"
  mapped[$1]+=" $m"
  drawn[$1]+=" $d"
  peak[$1]+=" $k"
}
median() { tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for i in 0 1 2; do  # warm the file cache; not counted
  "$timer" --timeout "$limit" "${titles[$i]}" "${programs[$i]}" >/dev/null 2>&1 || true
done
for ((run = 0; run < runs; run++)); do
  for step in 0 1 2; do once $(((run + step) % 3)); done
done

for i in 0 1 2; do
  m[$i]=$(median <<<"${mapped[$i]}")
  d[$i]=$(median <<<"${drawn[$i]}")
  k[$i]=$(median <<<"${peak[$i]}")
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "medians of $runs runs each, the programs taking turns ($(date -u +%F), $(nproc) cores)"
printf '%-22s %14s %14s %14s\n' "" "to mapped" "to first frame" "peak (VmHWM)"
for i in 0 1 2; do
  printf '%-22s %11s ms %11s ms %11s kB\n' "${names[$i]}" "${m[$i]}" "${d[$i]}" "${k[$i]}"
done
for i in 1 2; do
  printf '%-22s %14s %14s %14s\n' "Sumbreeze / ${short[$i]}" "$(ratio "${m[0]}" "${m[$i]}")" \
    "$(ratio "${d[0]}" "${d[$i]}")" "$(ratio "${k[0]}" "${k[$i]}")"
done
