#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The windows' places on a Wayland desktop, through XWayland: weston runs
# headless with its own X window manager, the program runs as it chooses to
# where an X server is reachable (on Qt's X11 platform), and the places are
# read from the X server. Checks that the main window stands centred with the
# score window against its right edge, tops level, and that each layout
# command puts the main window at the layout's place and leaves the score
# window where it was.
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

# Waits until the named windows stand still (the same for a second), and
# sets `places` to their standings, one line each.
settle() {
  local last= now= same=0 name id
  for _ in $(seq 75); do
    now=
    for name in "$@"; do
      id=$(window_named "$name")
      now+="$( [[ -n $id ]] && standing "$id" || echo none)"$'\n'
    done
    if [[ $now == "$last" && $now != *none* ]]; then
      ((++same >= 5)) && { places=$now; return 0; }
    else
      same=0
    fi
    last=$now
    sleep 0.2
  done
  [[ $now == *none* ]] && fail "not every window of $* stands framed on the X server (is it on Wayland?)"
  fail "the windows $* did not stand still: $now"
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
# weston moves its frame window to where it shows the client only when the
# client draws again after it was mapped: a new size makes it draw.
for _ in $(seq 50); do
  [[ -n $(window_named sumbreeze-reference) ]] && break
  sleep 0.1
done
sleep 0.5
xdotool windowsize "$(window_named sumbreeze-reference)" 160 90
settle sumbreeze-reference
read -r cx cy cw ch fx fy fw fh <<<"$places"
shadow=$((cx - fx - (cx - 200)))
frame_left=$((cx - 200)) frame_top=$((cy - 150))
frame_right=$((fx + fw - cx - cw - shadow)) frame_bottom=$((fy + fh - cy - ch - shadow))
echo "weston's frame: left $frame_left, top $frame_top, right $frame_right, bottom $frame_bottom"
((frame_left >= 0 && frame_top > 0 && frame_right >= 0 && frame_bottom >= 0 && shadow >= 0)) ||
  fail "the reference client stands where it was not asked: $places"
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
# Centred with the halves rounded: one pixel either way.
check "main window's left" $(((screen_width - main_width) / 2)) "$main_left" 1
check "main window's top" $(((screen_height - main_height) / 2)) "$main_top" 1
check "score window's left (the main window's right edge)" $((main_left + main_width)) "$score_left"
check "score window's top (the main window's top)" "$main_top" "$score_top"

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
# Options, six more reach "Mode...", Right opens it; then the layout's keys.
# Each layout: its name, its keys in "Mode...", and its place in twips
# (15 twips a pixel at 96 dpi).
layouts=(
  "Equation|Down Return|4425 4500"
  "Vertical|Return|5790 1950"
  "Vertical again|Return|5790 1950"
)
for layout in "${layouts[@]}"; do
  IFS='|' read -r name keys place <<<"$layout"
  read -r left_twips top_twips <<<"$place"
  id=$(window_named "$main")
  activate "$id"
  sleep 0.3
  for key in F10 Down Down Down Down Down Down Down Right $keys; do
    xdotool key --window "$id" "$key" 2>/dev/null || true
    sleep 0.15
  done
  sleep 1  # the command is carried out, and weston has shown the window afresh
  settle "$main" "$score"
  shoot "$(tr ' ' '-' <<<"$name")"
  read -r left top width height <<<"$(drawn "$(sed -n 1p <<<"$places")")"
  read -r now_score_left now_score_top _ <<<"$(drawn "$(sed -n 2p <<<"$places")")"
  echo "$name: main window $width x $height at $left,$top; score window at $now_score_left,$now_score_top"
  check "$name: main window's left" $((left_twips / 15)) "$left"
  check "$name: main window's top" $((top_twips / 15)) "$top"
  check "$name: score window's left (not moved)" "$score_left" "$now_score_left"
  check "$name: score window's top (not moved)" "$score_top" "$now_score_top"
done

kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$runtime/program.log")"
if ((failures > 0)); then
  echo "$failures of the places are wrong"
  exit 1
fi
echo "all places hold"
