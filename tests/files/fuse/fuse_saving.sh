#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Saving on FUSE file systems: exFAT (exfat-fuse) and FAT (fusefat) on small
# image files, and the refusing file system (refusing_fs), once for each
# advanced call it refuses and once refusing them all; for comparison the
# folder it passes the calls to, and a read-only mount, where every write must
# be refused and change nothing. fuse_save_check prints one row for each.
#
# Usage: fuse_saving.sh CHECK_PROGRAM REFUSING_FS
# Exits 77 (skipped) when FUSE, root or a driver is missing, saying which,
# and when no loop device could be had for exFAT (its driver mounts only
# block devices), after the other rows; 1 when a row failed.
set -uo pipefail

check=$1
refusing=$2

skip() { echo "skipped: $*"; exit 77; }
[[ $(id -u) -eq 0 ]] || skip "mounting the file systems needs root"
[[ -c /dev/fuse ]] || skip "/dev/fuse is missing"
for tool in mount.exfat-fuse fusefat mkfs.exfat mkfs.vfat fusermount3 mountpoint; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps test)"
done

work=$(mktemp -d)
mounted=()
loop=
finish() {
  local point
  for point in "${mounted[@]}"; do
    fusermount3 -u "$point" 2>/dev/null || umount -l "$point" 2>/dev/null || true
  done
  [[ -z $loop ]] || losetup -d "$loop" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

# Waits until $1 is a mount point, for at most 10 s.
wait_mounted() {
  local i
  for i in $(seq 100); do mountpoint -q "$1" && return 0; sleep 0.1; done
  return 1
}

failed=0
row() {
  local label=$1
  shift
  local out
  # A driver that stops answering holds the check in the kernel's wait for
  # it; a minute is far more than a row takes, and the kill ends that wait.
  out=$(timeout -k 5 60 "$check" "$@" 2>&1) || failed=1
  printf '%-28s %s\n' "$label" "$out"
}

# An image of 32 MB with a file system made by $2, mounted by $3 at $1's
# folder; FUSE drivers run in the background and are unmounted at the end.
mount_image() {
  local name=$1 mkfs=$2 driver=$3 image=$work/$1.img point=$work/$1
  truncate -s 32M "$image"
  $mkfs "$image" >/dev/null 2>&1 || { echo "$name: $mkfs failed"; return 1; }
  mkdir -p "$point"
  case $driver in
    exfat)
      loop=$(losetup -f --show "$image" 2>/dev/null) || { loop=; return 77; }
      mount.exfat-fuse "$loop" "$point" >/dev/null 2>&1
      ;;
    fat) fusefat -o rw+ "$image" "$point" >/dev/null 2>&1 ;;
  esac
  wait_mounted "$point" || { echo "$name: the driver did not mount the image"; return 1; }
  mounted+=("$point")
}

mkdir -p "$work/plain"
row "plain folder (the same disk)" "$work/plain"

mkdir -p "$work/tmpfs"
if mount -t tmpfs -o size=4m tmpfs "$work/tmpfs" 2>/dev/null; then
  mounted+=("$work/tmpfs")
  row "tmpfs" "$work/tmpfs"
  # Read-only: files made first, then the mount made read-only.
  mkdir -p "$work/tmpfs/ro"
  echo "old" >"$work/tmpfs/ro/replace.txt"
  echo "old" >"$work/tmpfs/ro/linked.txt"
  ln "$work/tmpfs/ro/linked.txt" "$work/tmpfs/ro/linked-2.txt"
  echo "old" >"$work/tmpfs/ro/append.txt"
  mount -o remount,ro "$work/tmpfs"
  row "read-only mount" --read-only "$work/tmpfs/ro"
fi

skipped=
mount_image exfat mkfs.exfat exfat
case $? in
  0) row "exFAT (exfat-fuse)" "$work/exfat" ;;
  77)
    printf '%-28s %s\n' "exFAT (exfat-fuse)" "skipped: no loop device could be set up"
    skipped=1
    ;;
  *) failed=1 ;;
esac
if mount_image fat "mkfs.vfat -F 16" fat; then
  row "FAT (fusefat)" "$work/fat"
else
  failed=1
fi

for refused in none noreplace link chmod chown xattr flock all; do
  folder=$work/refusing-$refused-folder point=$work/refusing-$refused
  mkdir -p "$folder" "$point"
  # A file with two names, made beside the file system, which may refuse links.
  echo "old" >"$folder/linked.txt"
  ln "$folder/linked.txt" "$folder/linked-2.txt"
  "$refusing" "$folder" "$point" "$refused" -o default_permissions &
  if ! wait_mounted "$point"; then
    echo "refusing_fs ($refused): did not mount"
    failed=1
    continue
  fi
  mounted+=("$point")
  row "refusing_fs: $refused" "$point"
done

[[ $failed -eq 0 && -n $skipped ]] && exit 77
exit $failed
