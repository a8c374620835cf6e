#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A hand check of how the program waits on the window manager, on a virtual
# X display of its own, under one window manager: openbox, or the tests' tiny
# window manager that never answers the frame request ("never") or answers
# it two seconds late ("late"). It reports, in milliseconds:
#  - the first frame: from the start to the drill window on the screen;
#  - each dialog (upper limit, drill, time limit) and the output window:
#    from the key that opens it to the window on the screen;
#  - the end by SIGTERM during the start, and by SIGTERM and by Quit right
#    after a dialog's key: how long until the process is gone, and whether a
#    window was left on the screen;
#  - the dialogs after the window manager is killed, and after the tiny one
#    that does not name the frame request takes the place of a new one.
# Not run by CTest: its figures are for the notes.
#
# Usage: waits_check.sh never|late|openbox PROGRAM TINY_WM [DISPLAY_NUMBER]
set -uo pipefail
kind=$1
program=$(realpath "$2")
tiny=$(realpath "$3")
number=${4:-130}
for tool in Xvfb xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
source "$(dirname "$(realpath "$0")")/x_session.sh"

export DISPLAY=:$number
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
start Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp
for _ in $(seq 100); do xprop -root >/dev/null 2>&1 && break; sleep 0.05; done

manager=
run_manager() {  # run_manager KIND [--replace]
  case $1 in
    openbox) openbox ${2:+--replace} >/dev/null 2>&1 & ;;
    never) "$tiny" --answer never ${2:-} >/dev/null & ;;
    late) "$tiny" --answer late --delay 2000 ${2:-} >/dev/null & ;;
    unlisted) "$tiny" --unlisted ${2:-} >/dev/null & ;;
  esac
  manager=$!
  pids+=("$manager")
  sleep 0.3
  wait_for_window_manager
  sleep 0.5
}

ms() { date +%s%3N; }
# Waits up to `limit` seconds for a window of this title to be on the screen;
# prints the milliseconds since `since`, or "never".
shown_after() {  # shown_after SINCE TITLE [LIMIT]
  if timeout "${3:-10}" xdotool search --sync --onlyvisible --name "^$2\$" >/dev/null 2>&1; then
    echo $(($(ms) - $1))
  else
    echo never
  fi
}
# Waits up to five seconds for the process to end; prints the milliseconds
# since `since`, or "still running" (and ends it with SIGKILL).
ended_after() {  # ended_after SINCE PID
  for _ in $(seq 500); do
    kill -0 "$2" 2>/dev/null || { echo "$(($(ms) - $1))"; return; }
    sleep 0.01
  done
  echo "still running after 5 s, with $(visible '^(Verovozaru|Score)$') windows on the screen"
  kill -KILL "$2" 2>/dev/null
}
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
launch() { "$program" 2>/dev/null & app=$!; pids+=("$app"); }
title_of=( [0]="Set Maximum Number" [1]="Drill on..." [2]="Set Time Limit" )
# One line of keys, as fast as xdotool types them.
press() { xdotool key --delay 20 "$@"; }
dialog_keys() {
  case $1 in
    0) press "${upper_limit_keys[@]}" ;;
    1) press "${drill_keys[@]}" ;;
    2) press "${time_limit_keys[@]}" ;;
  esac
}
close_keys=( [0]="Tab space" [1]="Tab Tab space" [2]="Tab Tab space" )
quit_keys=(F10 Left Left Return)
# Without a window manager nobody gives the drill window the keys again.
focus_main() {
  xdotool search --onlyvisible --name '^Verovozaru$' windowfocus --sync >/dev/null 2>&1
  sleep 0.2
}

run_manager "$kind"
echo "== $kind"

# The first frame and each dialog.
t=$(ms); launch
echo "first frame: $(shown_after "$t" Verovozaru)"
for d in 0 1 2; do
  sleep 2.5  # past a late window manager's answers
  dialog_keys $d; t=$(ms)
  echo "${title_of[$d]}: $(shown_after "$t" "${title_of[$d]}" 5)"
  press ${close_keys[$d]}
done
sleep 2.5
press "${make_a_test_keys[@]}"; t=$(ms)
echo "Test Sheet: $(shown_after "$t" "Test Sheet" 5)"
kill "$app" 2>/dev/null; sleep 0.5; kill -KILL "$app" 2>/dev/null

# SIGTERM during the start: as soon as the drill window exists on the X
# server, before it is on the screen.
launch
for _ in $(seq 1000); do xdotool search --name '^Verovozaru$' >/dev/null 2>&1 && break; sleep 0.005; done
kill -TERM "$app"; t=$(ms)
mapped=$(visible '^Verovozaru$')
echo "SIGTERM at start (drill window on the screen then: $mapped): ended after $(ended_after "$t" "$app")"

# SIGTERM and Quit right after a dialog's key (during its wait, where the
# window manager makes it wait; else the Quit keys reach the dialog, which
# takes no Quit).
for how in SIGTERM Quit; do
  launch
  shown_after "$(ms)" Verovozaru >/dev/null
  sleep 2.5
  dialog_keys 0
  if [[ $how == SIGTERM ]]; then kill -TERM "$app"; else press "${quit_keys[@]}"; fi
  t=$(ms)
  echo "$how right after the upper-limit key: ended after $(ended_after "$t" "$app")"
done

# The window manager killed, then another, replaced by one that does not
# name the frame request.
launch
shown_after "$(ms)" Verovozaru >/dev/null
sleep 2.5
kill "$manager"; sleep 0.5
focus_main
dialog_keys 0; t=$(ms)
echo "after the window manager was killed: ${title_of[0]}: $(shown_after "$t" "${title_of[0]}" 5)"
xdotool search --onlyvisible --name "^${title_of[0]}\$" windowfocus --sync >/dev/null 2>&1
press ${close_keys[0]}
sleep 0.5
echo "  and closed: $([[ $(visible "^${title_of[0]}\$") == 0 ]] && echo yes || echo no)"
run_manager "$kind"
run_manager unlisted --replace
focus_main
dialog_keys 1; t=$(ms)
echo "after another replaced it: ${title_of[1]}: $(shown_after "$t" "${title_of[1]}" 5)"
press ${close_keys[1]}
kill "$app" 2>/dev/null
