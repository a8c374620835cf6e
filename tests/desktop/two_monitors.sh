#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A hand check with two monitors side by side, a laptop (1280 x 1024, the
# primary) and a projector (1024 x 768) to its right: Xorg with the dummy
# video driver gives one large screen, which xrandr splits into the two
# monitors (Xvfb cannot), and openbox manages the windows. The program
# starts, its main window is dragged onto the projector, and the check
# prints where each window then stands (its frame, from the X server): the
# layouts, the dialogs and the output window. Needs root for Xorg, and
# scripts/install-deps desktop.
#
# Usage: two_monitors.sh PROGRAM [DISPLAY_NUMBER] [SHOTS]
set -uo pipefail
program=$(realpath "$1")
number=${2:-125}
shots=${3:-}
for tool in Xorg xrandr openbox xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
[[ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ]] ||
  { echo "skipped: xserver-xorg-video-dummy is not installed"; exit 77; }

source "$(dirname "$(realpath "$0")")/x_session.sh"
cat >"$work/xorg.conf" <<'CONF'
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
  Modeline "2304x1024" 200.00 2304 2400 2500 2600 1024 1030 1040 1050
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 2304 1024
    Modes "2304x1024"
  EndSubSection
EndSection
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
EndSection
CONF
export DISPLAY=:$number
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
start Xorg "$DISPLAY" -config "$work/xorg.conf" -noreset -nolisten tcp \
  -logfile "$work/xorg.log" >/dev/null 2>&1
for _ in $(seq 100); do xrandr >/dev/null 2>&1 && break; sleep 0.1; done
output=$(xrandr | awk '/ connected/ { print $1; exit }')
xrandr --setmonitor laptop 1280/338x1024/270+0+0 "$output"
xrandr --setmonitor projector 1024/270x768/203+1280+0 none
xrandr --listmonitors
start openbox >/dev/null 2>&1
wait_for_window_manager

# A window's frame: "WIDTHxHEIGHT at X,Y", and on which monitor it stands.
frame() {
  local id extents
  id=$(xdotool search --sync --name "$1" | head -n 1)
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  xwininfo -id "$id" | awk -v extents="$extents" '
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF }
    END {
      split(extents, e, " ")  # left, right, top, bottom
      x -= e[1]; y -= e[3]; w += e[1] + e[2]; h += e[3] + e[4]
      printf "%dx%d at %d,%d on the %s\n", w, h, x, y, (x >= 1280 ? "projector" : "laptop")
    }'
}
shoot() { [[ -n $shots ]] && mkdir -p "$shots" && import -window root "$shots/two-monitors-$1.png"; }

start "$program" >/dev/null 2>&1
main=$(xdotool search --sync --name '^Verovozaru$' | head -n 1)
sleep 1
echo "start: main window $(frame '^Verovozaru$'); score window $(frame '^Score$')"
xdotool windowmove "$main" 1430 100
sleep 1
echo "dragged: main window $(frame '^Verovozaru$')"
keys "${mode_keys[@]}" Down Return
sleep 1
echo "Equation: main window $(frame '^Verovozaru$')"
shoot equation
# The upper-limit dialog, the drill dialog and the time-limit dialog, each
# closed by its OK; then the output window.
dialog() {
  local title=$1 ok=$2
  shift 2
  keys "$@"
  sleep 1
  echo "$title: $(frame "^$title\$")"
  shoot "$(tr ' .' '--' <<<"$title")"
  keys $ok space
  sleep 0.5
}
dialog "Set Maximum Number" Tab "${upper_limit_keys[@]}"
dialog "Drill on..." "Tab Tab" "${drill_keys[@]}"
dialog "Set Time Limit" "Tab Tab" "${time_limit_keys[@]}"
keys "${make_a_test_keys[@]}"
sleep 1
shoot before-output
echo "output window: $(frame '^Test Sheet$')"
shoot output
