#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A hand check of the program under one X window manager, on a virtual X
# display of its own. It reports, as a person watching would see it:
#  - the moves: every place the X server gives the program's top-level windows
#    (their frames) after they are first mapped, at start and at each layout
#    command, from the root window's ConfigureNotify and MapNotify events;
#  - the keys after a message: the About message is opened and closed by keys
#    TRIES times; each time the check waits until the drill window is active
#    again (it counts a failure when it is not within two seconds);
#  - the keys taken back: the About message is closed again TRIES times and
#    another X client (xmessage) is activated 0.2 to 0.8 s later, as a user
#    switching programs would; it counts each time the program is active
#    again a second later.
# Not run by CTest: its figures are for the notes, under window managers
# the checks do not install (scripts/install-deps desktop installs them).
#
# Usage: window_manager_check.sh WM PROGRAM [DISPLAY_NUMBER] [TRIES] [SHOTS]
#   WM: openbox, metacity, xfwm4 or kwin_x11 (any command that runs one)
#   SHOTS: a folder for a screenshot after the start and after each layout
set -uo pipefail
wm=$1
program=$(realpath "$2")
number=${3:-120}
tries=${4:-10}
shots=${5:-}
for tool in Xvfb xev xdotool xprop xmessage python3 "$wm"; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

source "$(dirname "$(realpath "$0")")/x_session.sh"

export DISPLAY=:$number
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
start Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp
# The server is up when it answers.
for _ in $(seq 100); do xprop -root >/dev/null 2>&1 && break; sleep 0.05; done
start xev -root -event substructure >"$work/events" 2>/dev/null
export XDG_RUNTIME_DIR=$work
[[ $wm == kwin_x11 ]] && export KWIN_COMPOSE=N QT_QPA_PLATFORM=xcb
start "$wm" >"$work/wm.log" 2>&1
unset QT_QPA_PLATFORM
wait_for_window_manager
sleep 1  # kwin and xfwm4 go on setting up after they name themselves

# The active window's id, as a number.
active() {
  local id
  id=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
  echo $((${id:-0}))
}
shoot() { [[ -n $shots ]] && mkdir -p "$shots" && import -window root "$shots/$wm-$1.png"; }
# Notes where a stage begins in the events.
mark() { sleep 0.2; echo "MARK $1 $(wc -l <"$work/events")" >>"$work/marks"; }

mark start
start "$program"
main=$(xdotool search --sync --name '^Verovozaru$' | head -n 1)
xdotool search --sync --name '^Score$' >/dev/null
for _ in $(seq 100); do [[ $(active) == "$main" ]] && break; sleep 0.05; done
sleep 1
shoot start
echo "start: active window is $([[ $(active) == "$main" ]] && echo "the drill window" || echo "NOT the drill window")"

layout() { mark "$1"; keys "${mode_keys[@]}" "${@:2}"; sleep 1; shoot "$1"; }
layout equation Down Return
layout vertical Return
layout vertical-again Return

# The three dialogs, each closed by its OK (Tab to it, then the space bar),
# and the output window ("Make a Test").
dialog() { mark "$1"; keys "${@:3}"; sleep 1; shoot "$1"; keys $2 space; sleep 0.5; }
dialog upper-limit "Tab" "${upper_limit_keys[@]}"
dialog drill "Tab Tab" "${drill_keys[@]}"
dialog time-limit "Tab Tab" "${time_limit_keys[@]}"
mark output
keys "${make_a_test_keys[@]}"
timeout 5 xdotool search --sync --name '^Test Sheet$' >/dev/null
sleep 1
shoot output
xdotool windowactivate "$main" 2>/dev/null
sleep 0.5

# The About message: F10, Left to Help, Down opens it and selects About.
about() { keys "${about_keys[@]}"; timeout 3 xdotool search --sync --name '^About' >/dev/null 2>&1; }
mark messages
back=0
for ((i = 1; i <= tries; i++)); do
  about
  keys Return
  ok=0
  for _ in $(seq 40); do [[ $(active) == "$main" ]] && { ok=1; break; }; sleep 0.05; done
  back=$((back + ok))
done
echo "keys back after the message: $back of $tries"

mark switching
start xmessage -name other -title other -geometry +20+20 "another program"
other=$(xdotool search --sync --name '^other$' | head -n 1)
taken=0
for ((i = 1; i <= tries; i++)); do
  xdotool windowactivate "$main" 2>/dev/null
  for _ in $(seq 40); do [[ $(active) == "$main" ]] && break; sleep 0.05; done
  about
  keys Return
  sleep "0.$((2 + (i * 3) % 7))"
  xdotool windowactivate "$other" 2>/dev/null
  sleep 1
  [[ $(active) == "$main" ]] && taken=$((taken + 1))
done
echo "keys taken back from another program: $taken of $tries"

# The moves: each frame's places after it was first mapped, per stage.
python3 - "$work/events" "$work/marks" <<'PYTHON'
import re, sys
text = open(sys.argv[1]).read().split("\n")
marks = [l.split() for l in open(sys.argv[2]) if len(l.split()) == 3]
blocks, start = [], 0
for n, line in enumerate(text + [""]):
    if line == "":
        if n > start:
            blocks.append((start, "\n".join(text[start:n])))
        start = n + 1
stages = []
for at, block in blocks:
    stage = "start"
    for _, name, line in marks:
        if at >= int(line):
            stage = name
    m = re.search(r"^(\w+) event.*?window (0x[0-9a-f]+),.*?window (0x[0-9a-f]+)", block, re.S)
    if not m or "override YES" in block:
        continue
    kind, window = m.group(1), m.group(3)
    place = re.search(r"\((-?\d+),(-?\d+)\), width (\d+), height (\d+)", block)
    if kind in ("ConfigureNotify", "CreateNotify"):
        stages.append((stage, window, "configure", tuple(map(int, place.groups()))))
    elif kind in ("MapNotify", "UnmapNotify", "DestroyNotify"):
        stages.append((stage, window, kind, None))
mapped, last, moves = set(), {}, {}
for stage, window, kind, place in stages:
    if kind == "MapNotify":
        mapped.add(window)
        print(f"{stage}: {window} mapped at {last.get(window)}")
    elif kind in ("UnmapNotify", "DestroyNotify"):
        mapped.discard(window)
    elif kind == "configure":
        before = last.get(window)
        last[window] = place
        # kwin maps its frame window at 1 x 1 before it sizes and places it.
        if window in mapped and before and before[2:] == (1, 1):
            print(f"{stage}: {window} first placed at {place}")
        elif window in mapped and before and before[:2] != place[:2]:
            moves.setdefault(stage, []).append(window)
            print(f"{stage}: {window} moved from {before[:2]} to {place[:2]} (size {place[2]}x{place[3]})")
        elif window in mapped and before and before[2:] != place[2:]:
            print(f"{stage}: {window} resized to {place[2]}x{place[3]} at {place[:2]}")
for stage in ["start", "equation", "vertical", "vertical-again", "upper-limit", "drill",
              "time-limit", "output", "messages", "switching"]:
    print(f"moves after the first map, {stage}: {len(moves.get(stage, []))}")
PYTHON
