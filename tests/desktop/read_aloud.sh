#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader reads, by hand: the program runs on an X server of its
# own (Xvfb) with the desktop's accessibility bus (AT-SPI) in a D-Bus session
# of its own, and read_aloud.py walks the program's accessibility tree as a
# screen reader does: the main window, the score window, then each dialog,
# opened from the menu bar with the keys. Not a CTest entry: it needs the
# desktop's accessibility packages, and its output is read by a person.
#
# Usage: read_aloud.sh PROGRAM
# Needs Xvfb, xdotool, at-spi2-core and Debian's python3-pyatspi.
set -euo pipefail

here=$(dirname "$(realpath "$0")")
program=$(realpath "$1")

for tool in Xvfb xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "needs $tool"
    exit 2
  fi
done

# A D-Bus session of its own, so that the bus and the program end with it.
if [[ -z ${READ_ALOUD_SESSION:-} ]]; then
  exec env READ_ALOUD_SESSION=1 dbus-run-session -- "$0" "$@"
fi

launcher_pid= xvfb_pid= program_pid=
finish() {
  for pid in $program_pid $xvfb_pid $launcher_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap finish EXIT

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher_pid=$!

# An X server of its own, on the first free display number.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -u "$displayfd" number
export DISPLAY=:$number

QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" \
  >/dev/null 2>&1 &
program_pid=$!

/usr/bin/python3 "$here/read_aloud.py"
