#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as started from a shell: without a display it says so in one
# line and exits with status 1, and it reads no command line (Qt's own
# options, such as -platform, are not obeyed).
# Usage: tests/check_start.sh <program>
set -uo pipefail
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
message="sumbreeze: needs a graphical display (X11 or Wayland), and none was found"

# No display at all: one line, status 1, no abort.
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1)
status=$?
[[ $status == 1 ]] || fail "without a display the status was $status, not 1"
[[ $output == "$message" ]] || fail "without a display it said: $output"

# A display that does not answer: Qt's own warnings, then the same line.
output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:98765 "$program" 2>&1)
status=$?
[[ $status == 1 ]] || fail "with a dead display the status was $status, not 1"
[[ $(tail -n 1 <<<"$output") == "$message" ]] || fail "with a dead display it said: $output"

# Arguments are ignored: an obeyed -platform would end it at once, long
# before the second it is given.
QT_QPA_PLATFORM=offscreen timeout 1 "$program" -platform nonexistent -reverse --help >/dev/null 2>&1
status=$?
[[ $status == 124 ]] || fail "with arguments it ended by itself (status $status)"
echo "start checks passed"
