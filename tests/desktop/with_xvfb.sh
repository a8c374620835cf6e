#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on Qt's X11 platform, on a virtual X display of its own with
# no window manager (the command starts its own), and passes on its exit
# status. Exits with 77 (a skip for CTest) where Xvfb is not installed.
# Usage: tests/desktop/with_xvfb.sh <command> [arguments...]
set -uo pipefail
command -v xvfb-run >/dev/null || { echo "skipped: xvfb-run is not installed"; exit 77; }
QT_QPA_PLATFORM=xcb exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
