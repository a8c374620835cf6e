#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The windows' places on a Wayland desktop, through XWayland: weston runs
# headless with its own X window manager, the program runs as it chooses to
# where an X server is reachable (on Qt's X11 platform), and the places are
# read from the X server. weston's X window manager publishes no frame sizes
# and cannot be asked for them, so the program places its windows by their
# own size there: the checks allow a frame's width. It checks that the main
# window stands centred with the score window against its right edge, tops
# level; that each layout command gives the main window the layout's size
# in the same X window, never unmapped and made afresh, and leaves the score
# window where it was. weston's X window manager does not move a shown
# window (it takes only the size of a configure request): the main window's
# place after a layout command is printed, not checked. Every wait is for a
# condition (a window shown and framed, a new size), never a fixed time.
#
# Usage: weston_places.sh PROGRAM [FOLDER]
# With FOLDER, a screenshot of each step is saved there. Exits 77 (skipped)
# where weston, XWayland or a tool the check uses is not installed.
set -euo pipefail

program=$(realpath "$1")
shots=${2:-}

for tool in weston Xwayland xwininfo xdotool xmessage python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

# weston's frames: a client asked to stand at a place has the top-left corner
# of its drawn frame there, and weston's frame window holds a shadow too.
# Reckoned from a reference client below, not from the program.
frame_left=0 frame_top=0 frame_right=0 frame_bottom=0

runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid= program_pid= reference_pid=
finish() {
  for pid in $program_pid $reference_pid $weston_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$runtime"
}
trap finish EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# A weston of its own: its own runtime folder, socket and X display.
socket=sumbreeze-check-$$
weston_options=(--backend=headless-backend.so --use-pixman --xwayland --width=1280 --height=1024
                --socket="$socket" --idle-time=0 --no-config --log="$runtime/weston.log")
[[ -n $shots ]] && weston_options+=(--debug)  # screenshots need it
XDG_RUNTIME_DIR=$runtime weston "${weston_options[@]}" >/dev/null 2>&1 &
weston_pid=$!
display=
for _ in $(seq 100); do
  display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$runtime/weston.log" \
    2>/dev/null || true)
  [[ -n $display ]] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.1
done
[[ -n $display ]] || { cat "$runtime/weston.log" 2>/dev/null; fail "weston started no X server"; }

export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket DISPLAY=$display
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

# The first top-level window of that name: its id, or nothing.
window_named() { xdotool search --name "^$1\$" 2>/dev/null | head -n 1 || true; }

# Where the X server has a window: "x y width height" of the client on the
# screen, then the same of the window manager's frame window that holds it.
standing() {
  local info parent frame
  info=$(xwininfo -id "$1" 2>/dev/null) || return 1
  parent=$(xwininfo -children -id "$1" 2>/dev/null | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
  frame=$(xwininfo -id "$parent" 2>/dev/null) || return 1
  grep -q 'Parent window id: 0x[0-9a-f]* (the root window)' <<<"$(xwininfo -children -id "$parent")" ||
    return 1  # not framed (yet)
  for text in "$info" "$frame"; do
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
         /Width:/ {w=$NF} /Height:/ {h=$NF} END {printf "%d %d %d %d ", x, y, w, h}' <<<"$text"
  done
}

# Waits until a command succeeds, looking every 50 ms for at most 15 s.
wait_for() {
  local _
  for _ in $(seq 300); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# Whether the named window is shown and framed, its frame window moved to
# where weston shows it (the client inside it by the frame and the shadow);
# sets `place` to its standing.
placed() {
  local id cx cy fx fy
  id=$(window_named "$1")
  [[ -n $id ]] || return 1
  place=$(standing "$id") || return 1
  read -r cx cy _ _ fx fy _ <<<"$place"
  # Before weston moves it into place, the frame window stands at the
  # screen's corner.
  ((cx - fx == frame_left + shadow && cy - fy == frame_top + shadow && (fx != 0 || fy != 0)))
}

# Sets `places` to the standings of the named windows, once each is placed.
settle() {
  local name
  places=
  for name in "$@"; do
    wait_for placed "$name" ||
      fail "$name does not stand framed on the X server (is it on Wayland?): ${place:-nothing}"
    places+="$place"$'\n'
  done
}

shoot() {
  [[ -n $shots ]] || return 0
  mkdir -p "$shots"
  (cd "$runtime" && rm -f wayland-screenshot-*.png && timeout 20 weston-screenshooter &&
    mv wayland-screenshot-*.png "$(realpath "$shots")/$1.png") || echo "no screenshot $1"
}

# The reference: a client asked to stand at 200,150.
xmessage -name sumbreeze-reference -title sumbreeze-reference -geometry +200+150 reference \
  >/dev/null 2>&1 &
reference_pid=$!
# Framed: its window is held in weston's frame window, a child of the root.
framed() {
  local id
  id=$(window_named "$1")
  [[ -n $id ]] && standing "$id" >/dev/null
}
wait_for framed sumbreeze-reference || fail "the reference client was not framed"
# weston moves its frame window to where it shows the client only when the
# client draws again after it was mapped: a new size makes it draw, asked
# for until the frame window is in place, which is once the client stands
# at or past the place asked (before, the frame window stands at the
# screen's corner).
reference_width=160
reference_placed() {
  local cx cy id
  id=$(window_named sumbreeze-reference)
  place=$(standing "$id") || return 1
  read -r cx cy _ <<<"$place"
  ((cx >= 200 && cy >= 150)) && return 0
  reference_width=$((320 - reference_width + 1))
  xdotool windowsize "$id" "$reference_width" 90
  return 1
}
wait_for reference_placed || fail "the reference client stands where it was not asked: $place"
read -r cx cy cw ch fx fy fw fh <<<"$place"
shadow=$((cx - fx - (cx - 200)))
frame_left=$((cx - 200)) frame_top=$((cy - 150))
frame_right=$((fx + fw - cx - cw - shadow)) frame_bottom=$((fy + fh - cy - ch - shadow))
echo "weston's frame: left $frame_left, top $frame_top, right $frame_right, bottom $frame_bottom"
((frame_left >= 0 && frame_top > 0 && frame_right >= 0 && frame_bottom >= 0 && shadow >= 0)) ||
  fail "the reference client stands where it was not asked: $place"
kill "$reference_pid"
wait "$reference_pid" 2>/dev/null || true
reference_pid=

# The drawn frame of a standing: "left top width height".
drawn() {
  local cx cy cw ch
  read -r cx cy cw ch _ <<<"$1"
  echo "$((cx - frame_left)) $((cy - frame_top)) $((cw + frame_left + frame_right))" \
    "$((ch + frame_top + frame_bottom))"
}

"$program" >"$runtime/program.log" 2>&1 &
program_pid=$!
main=Verovozaru score=Score
settle "$main" "$score"
shoot start
read -r main_left main_top main_width main_height <<<"$(drawn "$(sed -n 1p <<<"$places")")"
read -r score_left score_top _ <<<"$(drawn "$(sed -n 2p <<<"$places")")"
read -r screen_width screen_height <<<"$(xwininfo -root | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h}')"
echo "start: main window $main_width x $main_height at $main_left,$main_top;" \
  "score window at $score_left,$score_top; screen $screen_width x $screen_height"

failures=0
check() {  # WHAT EXPECTED ACTUAL [SLACK]
  local difference=$(($3 - $2))
  if ((difference < -${4:-0} || difference > ${4:-0})); then
    echo "FAIL: $1: $3, not $2"
    failures=$((failures + 1))
  fi
}
# Centred, and the score window against the main window's right edge, by
# the windows' own sizes: off by at most a frame's width (and a pixel for
# the halves rounded).
across=$((frame_left + frame_right)) down=$((frame_top + frame_bottom))
check "main window's left" $(((screen_width - main_width) / 2)) "$main_left" $((across + 1))
check "main window's top" $(((screen_height - main_height) / 2)) "$main_top" $((down + 1))
check "score window's left (the main window's right edge)" $((main_left + main_width)) \
  "$score_left" "$across"
check "score window's top (the main window's top)" "$main_top" "$score_top"
main_id=$(window_named "$main")

# Gives the main window the keys. weston without a seat gives no window the
# keys; this stands in for the window manager activating it, as Qt learns it
# from a _NET_ACTIVE_WINDOW message addressed to its window.
activate() {
  python3 - "$1" <<'PYTHON'
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("message", ClientMessage), ("size", ctypes.c_long * 24)]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                           ctypes.POINTER(Event)]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
display = x11.XOpenDisplay(None)
event = Event()
event.message.type = 33  # ClientMessage
event.message.window = int(sys.argv[1])
event.message.message_type = x11.XInternAtom(display, b"_NET_ACTIVE_WINDOW", 0)
event.message.format = 32
event.message.data[0] = 1  # from an application
x11.XSendEvent(display, event.message.window, 0, 0, ctypes.byref(event))
x11.XSync(display, 0)
PYTHON
}

# The layout commands: F10 puts the menu bar in keyboard mode, Down opens
# Options, six more reach "Mode...", Right opens it; then the layout's keys,
# typed at a person's pace. Each layout: its name, its keys in "Mode...",
# its client width (in twips, 15 a pixel at 96 dpi) and its place.
layouts=(
  "Equation|Down Return|10890|4425 4500"
  "Vertical|Return|4530|5790 1950"
  "Vertical again|Return|4530|5790 1950"
)
has_width() {
  local width
  read -r _ _ width _ <<<"$(standing "$(window_named "$main")")"
  ((width == $1))
}
for layout in "${layouts[@]}"; do
  IFS='|' read -r name keys width place <<<"$layout"
  read -r left_twips top_twips <<<"$place"
  activate "$main_id"
  # The activation reaches the program before the keys that follow it.
  # shellcheck disable=SC2086
  xdotool key --delay 150 --window "$main_id" F10 Down Down Down Down Down Down Down Right $keys \
    2>/dev/null || true
  wait_for has_width $((width / 15)) || fail "$name: the main window did not take the layout's size"
  settle "$main" "$score"
  shoot "$(tr ' ' '-' <<<"$name")"
  read -r left top width height <<<"$(drawn "$(sed -n 1p <<<"$places")")"
  read -r now_score_left now_score_top _ <<<"$(drawn "$(sed -n 2p <<<"$places")")"
  echo "$name: main window $width x $height at $left,$top (the layout's place" \
    "$((left_twips / 15)),$((top_twips / 15)); weston moves no shown window);" \
    "score window at $now_score_left,$now_score_top"
  check "$name: the main window's X window (not made afresh)" "$main_id" "$(window_named "$main")"
  check "$name: score window's left (not moved)" "$score_left" "$now_score_left"
  check "$name: score window's top (not moved)" "$score_top" "$now_score_top"
done

kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$runtime/program.log")"
if ((failures > 0)); then
  echo "$failures of the places are wrong"
  exit 1
fi
echo "all places hold"
