#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Hand check: what a save leaves on the disk when the program is ended
# part-way, on a slow disk. The real program runs on a virtual X display
# under openbox, driven by keys (xdotool); a shim loaded with LD_PRELOAD
# (slow_disk.c, built here) makes writes and syncs under the check's folder
# slow. For a save by rename (a file with one name), a save in place (a file
# with a second name) and an append, the program is ended by SIGKILL, SIGTERM
# and Quit while it writes, and the check says what the file, the copy of its
# old content and any temporary file hold. Then Quit while a sync takes 20 s:
# the time until the windows are gone and until the process is gone. Then two
# copies appending to one file, one of them ended by Quit part-way. Then,
# over many tries, SIGTERM, SIGHUP, SIGINT and a lost X server (the program's
# own X server killed) half a second into a save in place, an append and a
# save by rename, with what the folder held afterwards counted.
#
# Usage: saving_ends.sh PROGRAM [DISPLAY_NUMBER] [PART...]
#   PART: ends, quit, copies, tries (all four when none is given)
#   SAVING_TRIES: the tries of each ending in the part "tries" (30)
# Needs xvfb, openbox, xdotool, python3 and a C compiler
# (scripts/install-deps desktop run). Takes about three minutes.
set -euo pipefail

program=$(realpath "$1")
number=${2:-133}
shift $(($# >= 2 ? 2 : $#))
parts=("$@")
[[ ${#parts[@]} -gt 0 ]] || parts=(ends quit copies tries)
here=$(dirname "$(realpath "$0")")

for tool in Xvfb openbox xdotool python3 cc; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid= openbox_pid=
pids=()
finish() {
  for pid in "${pids[@]}" $openbox_pid $xvfb_pid; do kill -9 "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
cc -shared -fPIC -O2 -o "$work/slow_disk.so" "$here/slow_disk.c" -ldl

export DISPLAY=:$number
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
openbox_pid=$!
sleep 1
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

now_ms() { date +%s%3N; }

# The old content: numbered lines that a sheet never holds.
old_content() { python3 -c 'import sys; sys.stdout.write("".join("old line %04d of the file before\n" % i for i in range(100)))'; }

# Starts the program in folder $1 with the slow disk settings in the
# environment given after it; its pid in $started.
started=
start() {
  local folder=$1
  shift
  (cd "$folder" && exec env "$@" "$program" >/dev/null 2>&1) &
  started=$!
  pids+=("$started")
  xdotool search --all --sync --onlyvisible --pid "$started" --name '^Verovozaru$' >/dev/null
}

window() { xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -n 1; }

# Makes a test sheet in the program of pid $1.
make_sheet() {
  local main
  main=$(window "$1" '^Verovozaru$')
  xdotool windowactivate --sync "$main" key F10 Right Right Return Return
  xdotool search --all --sync --onlyvisible --pid "$1" --name '^Test Sheet$' >/dev/null
}

# Chooses a file command of the test sheet's File menu and types the file's
# name into the save dialog: the keys after Alt+F, which opens the menu at
# "&Save" ("Down" for Save As..., "Up" for Append To...).
file_command() {
  local pid=$1 keys=$2 path=$3 output dialog
  output=$(window "$pid" '^Test Sheet$')
  xdotool windowactivate --sync "$output"
  sleep 0.5  # the window has taken the keyboard
  xdotool key alt+f
  sleep 0.3
  # shellcheck disable=SC2086
  xdotool key $keys Return
  dialog=$(xdotool search --all --sync --onlyvisible --pid "$pid" --name '^Save Drop Table As' | head -n 1)
  xdotool windowactivate --sync "$dialog" type --delay 20 "$path"
  xdotool key Return
}

command_of() {
  make_sheet "$1"
  file_command "$@"
}

# Chooses Quit in the main window of pid $1; $quit_ms is when Enter went.
quit_ms=
quit() {
  local main
  main=$(window "$1" '^Verovozaru$')
  xdotool windowactivate --sync "$main"
  sleep 0.5  # the window has taken the keyboard
  xdotool key F10 Right Right Right
  quit_ms=$(now_ms)
  xdotool key Return
}

# Waits until the log shows the slow step $2 begun, at most 60 s.
wait_for_step() {
  for _ in $(seq 600); do grep -q "^$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  echo "(the step '$2' never came)"
}

# What the folder holds: the file against the old content, its other name,
# the copy of its old content, temporary files.
describe() {
  python3 - "$@" <<'PY'
import os, sys
folder, mode = sys.argv[1], sys.argv[2]
old = open(os.path.join(folder, "old.saved"), "rb").read()
def sheet(b):
    if not b: return "nothing"
    whole = len(b) >= 1900 and b.endswith(b"\r\n\r\n") and b"old line" not in b
    return ("a whole sheet (%d bytes)" if whole else "part of a sheet (%d bytes)") % len(b)
path = os.path.join(folder, "sheet.txt")
data = open(path, "rb").read() if os.path.exists(path) else None
if data is None: what = "no file"
elif data == old: what = "the old content, whole"
elif mode == "append": what = ("old content + " + sheet(data[len(old):])) if data.startswith(old) else "damaged (%d bytes)" % len(data)
elif b"old line" not in data: what = "the new content: " + sheet(data)
else:
    k = next((i for i in range(len(data)) if data[i:] == old[i:len(data)]), None)
    what = ("MIX: %d bytes of the new sheet over the old content (%d bytes)" % (k, len(data))
            if k is not None else "MIX of the old content and the new sheet (%d bytes)" % len(data))
extra = []
backup = path + ".sumbreeze-backup"
if os.path.exists(backup):
    extra.append("beside it sheet.txt.sumbreeze-backup: " + ("the old content, whole" if open(backup, "rb").read() == old else "OTHER"))
other = os.path.join(folder, "other.txt")
if os.path.exists(other) and mode == "inplace":
    extra.append("other.txt " + ("the same" if open(other, "rb").read() == data else "DIFFERS"))
for name in sorted(os.listdir(folder)):
    if name.startswith(".sumbreeze-"):
        extra.append("left behind: %s (%d bytes)" % (name, os.path.getsize(os.path.join(folder, name))))
print(what + ("; " + "; ".join(extra) if extra else ""))
PY
}

ends() {
  printf '\n%-8s %-8s %s\n' "save" "ended by" "what the folder holds afterwards"
  for mode in rename inplace append; do
    for ending in SIGKILL SIGTERM Quit; do
      local folder="$work/$mode-$ending" log="$work/$mode-$ending.log"
      mkdir -p "$folder"
      old_content >"$folder/sheet.txt"
      cp "$folder/sheet.txt" "$folder/old.saved"
      [[ $mode == inplace ]] && ln "$folder/sheet.txt" "$folder/other.txt"
      local pid keys=("Down") start_ms gone_ms slow=$folder
      [[ $mode == append ]] && keys=("Up")
      # In place, the file itself is slow, not the copy of its old content.
      [[ $mode == inplace ]] && slow=$folder/sheet.txt
      start "$folder" LD_PRELOAD="$work/slow_disk.so" SLOW_DISK_PATH="$slow" \
        SLOW_DISK_LOG="$log" SLOW_DISK_CHUNK=1024 SLOW_DISK_WRITE_MS=3000
      pid=$started
      command_of "$pid" "${keys[0]}" "$folder/sheet"
      wait_for_step "$log" write
      sleep 0.5  # the first 1,024 bytes of the sheet are on the disk
      start_ms=$(now_ms)
      case $ending in
        SIGKILL) kill -KILL "$pid" ;;
        SIGTERM) kill -TERM "$pid" ;;
        Quit)
          quit "$pid"
          start_ms=$quit_ms
          ;;
      esac
      wait "$pid" 2>/dev/null || true
      gone_ms=$(( $(now_ms) - start_ms ))
      printf '%-8s %-8s %s (process gone after %d ms)\n' "$mode" "$ending" \
        "$(describe "$folder" "$mode")" "$gone_ms"
    done
  done
}

quit_while_syncing() {
  printf '\nQuit while a sync takes 20 s (the writes themselves are fast):\n'
  for mode in rename inplace append; do
    local folder="$work/sync-$mode" log="$work/sync-$mode.log" pid keys="Down" t0 hidden gone
    mkdir -p "$folder"
    old_content >"$folder/sheet.txt"
    cp "$folder/sheet.txt" "$folder/old.saved"
    [[ $mode == inplace ]] && ln "$folder/sheet.txt" "$folder/other.txt"
    [[ $mode == append ]] && keys="Up"
    start "$folder" LD_PRELOAD="$work/slow_disk.so" SLOW_DISK_PATH="$folder" \
      SLOW_DISK_LOG="$log" SLOW_DISK_SYNC_MS=20000
    pid=$started
    command_of "$pid" "$keys" "$folder/sheet"
    # The sync of the new content: the new file's, or the file's itself in
    # place (after the copy of its old content was synced).
    if [[ $mode == inplace ]]; then
      wait_for_step "$log" "sync $folder/sheet.txt"
    else
      wait_for_step "$log" sync
    fi
    quit "$pid"
    t0=$quit_ms
    while [[ -n $(xdotool search --all --onlyvisible --pid "$pid" --name . 2>/dev/null) ]]; do sleep 0.02; done
    hidden=$(( $(now_ms) - t0 ))
    wait "$pid" 2>/dev/null || true
    gone=$(( $(now_ms) - t0 ))
    printf '%-8s windows gone after %5d ms, process gone after %5d ms; %s\n' "$mode" "$hidden" \
      "$gone" "$(describe "$folder" "$mode")"
  done
}

two_copies() {
  printf '\nTwo copies append to one file; the first, on a slow disk (32 bytes a call, 0.4 s each),\nis ended by Quit part-way while the second appends:\n'
  local folder="$work/copies" log="$work/copies.log" first second
  mkdir -p "$folder"
  old_content >"$folder/sheet.txt"
  cp "$folder/sheet.txt" "$folder/old.saved"
  start "$folder" LD_PRELOAD="$work/slow_disk.so" SLOW_DISK_PATH="$folder" \
    SLOW_DISK_LOG="$log" SLOW_DISK_CHUNK=32 SLOW_DISK_WRITE_MS=400
  first=$started
  start "$folder"
  second=$started
  make_sheet "$second"
  command_of "$first" Up "$folder/sheet"
  wait_for_step "$log" write
  # The first copy hands the keyboard back to its window for a moment after
  # its dialog closed.
  sleep 3
  file_command "$second" Up "$folder/sheet"
  sleep 1
  quit "$first"
  wait "$first" 2>/dev/null || true
  sleep 2
  if [[ -n $(window "$second" '^Save Failed$') ]]; then
    echo "the second copy showed Save Failed"
  fi
  kill -TERM "$second"
  wait "$second" 2>/dev/null || true
  python3 - "$folder" <<'PY'
import os, sys
folder = sys.argv[1]
old = open(os.path.join(folder, "old.saved"), "rb").read()
data = open(os.path.join(folder, "sheet.txt"), "rb").read()
if not data.startswith(old):
    print("the old content is damaged (%d bytes)" % len(data)); sys.exit()
added = data[len(old):]
whole = round(len(added) / 1925)
if added and whole and abs(len(added) - 1925 * whole) < 10 * whole and added.endswith(b"\r\n\r\n"):
    print("old content + %d whole sheet%s (%d bytes)" % (whole, "s" if whole > 1 else "", len(added)))
else:
    print("old content + %d bytes%s" % (len(added), ": part of a sheet" if added else ""))
PY
}

# One try of part "tries": a save of kind $1 (inplace, append, rename)
# ended by $2 (SIGTERM, SIGHUP, SIGINT, lostX) half a second into its first
# slow write. Prints what the folder holds, the exit status and the time
# until the process was gone.
one_try() {
  local mode=$1 ending=$2 try=$3 folder="$work/try-$1-$2-$3" log="$work/try-$1-$2-$3.log"
  local pid keys=Down slow start_ms gone_ms status display=$DISPLAY own_x= own_wm=
  mkdir -p "$folder"
  old_content >"$folder/sheet.txt"
  cp "$folder/sheet.txt" "$folder/old.saved"
  [[ $mode == inplace ]] && ln "$folder/sheet.txt" "$folder/other.txt"
  [[ $mode == append ]] && keys=Up
  slow=$folder
  [[ $mode == inplace ]] && slow=$folder/sheet.txt
  if [[ $ending == lostX ]]; then
    # An X server of the program's own, which goes away.
    export DISPLAY=:$((number + 1))
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    own_x=$!
    for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
    openbox >/dev/null 2>&1 &
    own_wm=$!
    sleep 1
  fi
  start "$folder" LD_PRELOAD="$work/slow_disk.so" SLOW_DISK_PATH="$slow" \
    SLOW_DISK_LOG="$log" SLOW_DISK_CHUNK=1024 SLOW_DISK_WRITE_MS=3000
  pid=$started
  command_of "$pid" "$keys" "$folder/sheet" 2>/dev/null
  wait_for_step "$log" write
  sleep 0.5
  start_ms=$(now_ms)
  case $ending in
    lostX) kill -KILL "$own_x" ;;
    *) kill "-${ending#SIG}" "$pid" ;;
  esac
  status=0
  wait "$pid" 2>/dev/null || status=$?
  gone_ms=$(($(now_ms) - start_ms))
  if [[ -n $own_x ]]; then
    kill -9 "$own_wm" 2>/dev/null || true
    wait "$own_x" "$own_wm" 2>/dev/null || true
    export DISPLAY=$display
  fi
  # Sheets differ by a byte or two: the outcomes are counted without sizes.
  printf '%s|%d|%d\n' "$(describe "$folder" "$mode" | sed -E 's/ ?\([0-9]+ bytes\)//g')" \
    "$status" "$gone_ms"
}

tries() {
  local count=${SAVING_TRIES:-30} mode ending try line
  printf '\nEnded half a second into the save, %d tries each (what the folder held: tries; exit statuses; slowest end):\n' "$count"
  for mode in inplace append rename; do
    for ending in SIGTERM SIGHUP SIGINT lostX; do
      local -A outcomes=() statuses=()
      local slowest=0
      for try in $(seq "$count"); do
        line=$(one_try "$mode" "$ending" "$try")
        IFS='|' read -r what status gone <<<"$line"
        outcomes[$what]=$((${outcomes[$what]:-0} + 1))
        statuses[$status]=$((${statuses[$status]:-0} + 1))
        ((gone > slowest)) && slowest=$gone
      done
      printf '%-8s %-8s' "$mode" "$ending"
      for what in "${!outcomes[@]}"; do printf ' [%s: %d]' "$what" "${outcomes[$what]}"; done
      printf ' exit'
      for status in "${!statuses[@]}"; do printf ' %s x%d' "$status" "${statuses[$status]}"; done
      printf '; slowest end %d ms\n' "$slowest"
      unset outcomes statuses
    done
  done
}

for part in "${parts[@]}"; do
  case $part in
    ends) ends ;;
    quit) quit_while_syncing ;;
    copies) two_copies ;;
    tries) tries ;;
    *) echo "unknown part $part" >&2; exit 2 ;;
  esac
done
