# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the hand checks that run an X server and a window manager of
# their own: a scratch folder ($work); the processes they start (`start`),
# ended with the check, and the folder removed; the wait for a window
# manager; keys typed at a person's pace; and the keys that reach each
# command from the drill window.

work=$(mktemp -d)
pids=()
finish() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
start() { "$@" & pids+=($!); }

# The window manager is ready when it names itself on the root window.
wait_for_window_manager() {
  local _
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return
    sleep 0.05
  done
}

keys() { local key; for key in "$@"; do xdotool key "$key"; sleep 0.1; done; }

# F10 opens the menu bar on Options; six Downs reach "Range..." (the upper
# limit and the drill number), seven "Mode..." (the layouts), eight "Clock
# Mode..." (the time limit). Right Right reaches Tools, Left Help.
mode_keys=(F10 Down Down Down Down Down Down Down Right)
upper_limit_keys=(F10 Down Down Down Down Down Down Right Down Down Return)
drill_keys=(F10 Down Down Down Down Down Down Right Down Down Down Return)
time_limit_keys=(F10 Down Down Down Down Down Down Down Down Right Down Down Return)
make_a_test_keys=(F10 Right Right Down Return)
about_keys=(F10 Left Down Return)
