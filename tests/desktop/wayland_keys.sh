#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A hand check of where the keys go on a Wayland desktop: weston runs with
# its X11 backend inside a virtual X server (Xvfb), which gives it a seat
# with a keyboard; the program runs as a pure Wayland client (no DISPLAY);
# keys are typed into weston's window through the virtual X server, and
# wayland_keys.py reads the answer box through the accessibility bus. It
# reports in how many of STARTS starts a digit typed at once reached the
# answer box, and in how many of TRIES closed messages a digit typed 0.3 s
# after the close did. Not a CTest entry: its figures are for the notes.
#
# Usage: wayland_keys.sh PROGRAM [DISPLAY_NUMBER] [STARTS] [TRIES] [SHOTS]
# Needs Xvfb, weston, xdotool, at-spi2-core, dbus and python3-pyatspi
# (scripts/install-deps desktop).
set -euo pipefail
here=$(dirname "$(realpath "$0")")
program=$(realpath "$1")
number=${2:-121}
starts=${3:-6}
tries=${4:-10}
shots=${5:-}
for tool in Xvfb weston xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
if [[ -z ${WAYLAND_KEYS_SESSION:-} ]]; then
  exec env WAYLAND_KEYS_SESSION=1 dbus-run-session -- "$0" "$@"
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
pids=()
finish() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$runtime"
}
trap finish EXIT

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=:$number
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.05; done
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=sumbreeze-keys-$$
# weston's defaults, or the configuration file WESTON_INI names.
config=(--no-config)
[[ -n ${WESTON_INI:-} ]] && config=(--config="$(realpath "$WESTON_INI")")
weston --backend=x11-backend.so --width=1200 --height=960 --socket="$WAYLAND_DISPLAY" \
  --idle-time=0 "${config[@]}" --log="$runtime/weston.log" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 200); do [[ -S $runtime/$WAYLAND_DISPLAY ]] && break; sleep 0.05; done
weston_window=$(xdotool search --sync --class weston | head -n 1)
# Keys typed into the X server go to weston's window.
xdotool mousemove --window "$weston_window" 600 900 windowfocus "$weston_window"

/usr/bin/python3 "$here/wayland_keys.py" "$program" "$starts" "$tries" "$shots"
