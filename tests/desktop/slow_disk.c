// SPDX-License-Identifier: GPL-3.0-or-later
// A slow disk for the saving hand check (saving_ends.sh), loaded with
// LD_PRELOAD into the program: writes to files under SLOW_DISK_PATH put
// SLOW_DISK_CHUNK bytes (1024) on the disk per call and then take
// SLOW_DISK_WRITE_MS; fsync and fdatasync of such files take
// SLOW_DISK_SYNC_MS first. Each slow call is noted in SLOW_DISK_LOG ("write
// PATH" or "sync PATH") as it begins. The pauses go on through signals, as a
// call held up in the kernel does.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static long setting(const char* name, long otherwise) {
  const char* value = getenv(name);
  return value && *value ? atol(value) : otherwise;
}

// Whether the file open as `fd` is under SLOW_DISK_PATH; its path in `path`.
static int slow(int fd, char* path, size_t size) {
  const char* under = getenv("SLOW_DISK_PATH");
  if (!under || !*under) return 0;
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t length = readlink(link, path, size - 1);
  if (length <= 0) return 0;
  path[length] = '\0';
  return strncmp(path, under, strlen(under)) == 0;
}

static void note(const char* what, const char* path) {
  const char* log = getenv("SLOW_DISK_LOG");
  if (!log || !*log) return;
  const int saved = errno;
  FILE* file = fopen(log, "a");
  if (file) {
    fprintf(file, "%s %s\n", what, path);
    fclose(file);
  }
  errno = saved;
}

static void pause_ms(long ms) {
  const int saved = errno;
  struct timespec left = {ms / 1000, (ms % 1000) * 1000000L};
  while (clock_nanosleep(CLOCK_MONOTONIC, 0, &left, &left) == EINTR) {
  }
  errno = saved;
}

typedef ssize_t (*write_call)(int, const void*, size_t);
typedef ssize_t (*pwrite_call)(int, const void*, size_t, off_t);

ssize_t write(int fd, const void* data, size_t count) {
  static write_call real = NULL;
  if (!real) real = (write_call)dlsym(RTLD_NEXT, "write");
  char path[4096];
  if (!slow(fd, path, sizeof path)) return real(fd, data, count);
  note("write", path);
  const size_t chunk = (size_t)setting("SLOW_DISK_CHUNK", 1024);
  const ssize_t written = real(fd, data, count < chunk ? count : chunk);
  pause_ms(setting("SLOW_DISK_WRITE_MS", 0));
  return written;
}

ssize_t pwrite64(int fd, const void* data, size_t count, off_t offset) {
  static pwrite_call real = NULL;
  if (!real) real = (pwrite_call)dlsym(RTLD_NEXT, "pwrite64");
  char path[4096];
  if (!slow(fd, path, sizeof path)) return real(fd, data, count, offset);
  note("write", path);
  const size_t chunk = (size_t)setting("SLOW_DISK_CHUNK", 1024);
  const ssize_t written = real(fd, data, count < chunk ? count : chunk, offset);
  pause_ms(setting("SLOW_DISK_WRITE_MS", 0));
  return written;
}

ssize_t pwrite(int fd, const void* data, size_t count, off_t offset) {
  return pwrite64(fd, data, count, offset);
}

static int slow_sync(int fd, const char* name) {
  int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, name);
  char path[4096];
  if (slow(fd, path, sizeof path)) {
    note("sync", path);
    pause_ms(setting("SLOW_DISK_SYNC_MS", 0));
  }
  return real(fd);
}

int fsync(int fd) { return slow_sync(fd, "fsync"); }
int fdatasync(int fd) { return slow_sync(fd, "fdatasync"); }
