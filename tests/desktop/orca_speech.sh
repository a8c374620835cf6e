#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a real screen reader says, by hand: Orca runs on an X server of its own
# (Xvfb) with the desktop's accessibility bus in a D-Bus session of its own,
# speaking through speech-dispatcher to no sound card (libao's null driver),
# and orca_speech.py drives the program with the keys: a right answer, a
# wrong answer, F2, Start Over, every command of the Options menu, and a
# timed test of a few seconds that ends with "TIME'S UP!". It prints each
# step with the lines Orca spoke for it (its debug log's SPEECH OUTPUT
# lines), and at the end how many times the program warned that a reader
# asked it for an object it no longer has. Not a CTest entry: it needs a
# screen reader, and its output is read by a person.
#
# Usage: orca_speech.sh PROGRAM [DISPLAY_NUMBER]
# Needs Xvfb, xdotool, at-spi2-core, python3-pyatspi, orca and
# speech-dispatcher (scripts/install-deps desktop).
set -euo pipefail

here=$(dirname "$(realpath "$0")")
program=$(realpath "$1")
number=${2:-}

for tool in Xvfb xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/python3 \
  orca speech-dispatcher; do
  if ! command -v "$tool" >/dev/null; then
    echo "needs $tool"
    exit 2
  fi
done

# A D-Bus session of its own, so that the bus and everything on it end with it.
if [[ -z ${ORCA_SPEECH_SESSION:-} ]]; then
  exec env ORCA_SPEECH_SESSION=1 dbus-run-session -- "$0" "$@"
fi

# A home of its own: Orca's settings, speech-dispatcher's and libao's.
home=$(mktemp -d)
launcher_pid= xvfb_pid= program_pid= orca_pid=
finish() {
  for pid in $program_pid $orca_pid $xvfb_pid $launcher_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$home"
}
trap finish EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
export XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
printf 'default_driver=null\n' >"$home/.libao"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "libao"
Include "/etc/speech-dispatcher/modules/espeak-ng.conf"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
CONF

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher_pid=$!

if [[ -n $number ]]; then
  Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X$number ]] && break; sleep 0.05; done
else
  exec {displayfd}<> <(:)
  Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -u "$displayfd" number
fi
export DISPLAY=:$number

log=$home/orca-debug.log
orca --debug --debug-file="$log" >/dev/null 2>&1 &
orca_pid=$!

errors=$home/program-errors.log
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>"$errors" &
program_pid=$!

/usr/bin/python3 "$here/orca_speech.py" "$log"
echo "== warnings: \"Could not find accessible on path\" $(grep -c 'Could not find accessible on path' "$errors" || true) times =="
