#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on Qt's X11 platform, on a virtual X display of its own with
# openbox as the window manager, and passes on its exit status. Exits with
# 77 (a skip for CTest) where Xvfb or openbox is not installed.
# Usage: tests/with_openbox.sh <command> [arguments...]
set -uo pipefail
for tool in xvfb-run openbox xprop; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
if [[ ${WITH_OPENBOX_INSIDE:-} != 1 ]]; then
  WITH_OPENBOX_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null' EXIT
# openbox is ready when it names itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
QT_QPA_PLATFORM=xcb "$@"
