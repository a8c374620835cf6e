// SPDX-License-Identifier: GPL-3.0-or-later
// A FUSE file system for the saving checks that passes every call on to a
// folder of the ordinary file system, except the advanced calls it is told to
// refuse, each with the error a real file system of that kind gives:
//   noreplace  renaming with a flag (RENAME_NOREPLACE): EINVAL
//   link       hard links: EPERM
//   chmod      changing a mode: ENOSYS
//   chown      changing an owner: ENOSYS
//   xattr      extended attributes (access lists too): EOPNOTSUPP
//   flock      whole-file locks: ENOLCK
// Making a file without a name (O_TMPFILE) is never offered.
//
// Usage: refusing_fs FOLDER MOUNTPOINT REFUSED[,REFUSED...] [FUSE options]
//   REFUSED may be "none" or "all".
#define FUSE_USE_VERSION 31
#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

// Holds the descriptor of FOLDER, opened once in main before mounting; every handler names its
// files relative to it through the *at calls, so the mount shows that folder's contents.
static int folder = -1;
// Points at the comma-separated REFUSED argument once main has run; the empty default refuses
// nothing.
static const char* refused = "";

// Returns 1 when the list is "all" or names the call as a whole item. For "link,flock" and the
// call "link", the match at the start ends at a comma, so it counts. In "xlink", the match is
// preceded by 'x', so it does not.
static int refuses(const char* call) {
  if (strcmp(refused, "all") == 0) return 1;
  const size_t length = strlen(call);
  // The search steps past each rejected match, so a later whole item is still found, as in
  // "xlink,link". The value "none" contains no call name, so it refuses nothing.
  for (const char* at = refused; (at = strstr(at, call)) != NULL; at += length) {
    const int starts = at == refused || at[-1] == ',';
    const int ends = at[length] == '\0' || at[length] == ',';
    if (starts && ends) return 1;
  }
  return 0;
}

// The path inside the folder: "/a/b" -> "a/b", "/" -> ".".
static const char* inside(const char* path) { return path[1] ? path + 1 : "."; }

// Turns libc's -1-plus-errno into the negative error code FUSE expects; a non-negative value, such
// as a byte count, passes through unchanged.
static int result(int value) { return value < 0 ? -errno : value; }

static void* init(struct fuse_conn_info* connection, struct fuse_config* config) {
  (void)connection;
  // Passes the folder's own inode numbers through, so the mount reports the same st_ino as the
  // folder underneath.
  config->use_ino = 1;
  // With no kernel cache and zero timeouts, every stat, lookup and read reaches these handlers
  // again, so changes made directly in FOLDER show through the mount at once.
  config->kernel_cache = 0;
  config->attr_timeout = 0;
  config->entry_timeout = 0;
  config->negative_timeout = 0;
  return NULL;
}

static int getattr(const char* path, struct stat* status, struct fuse_file_info* file) {
  // An open file is answered from its descriptor, which still works after its name has been
  // removed.
  if (file) return result(fstat((int)file->fh, status));
  // AT_SYMLINK_NOFOLLOW reports a symbolic link as a link, not as the file it points to.
  return result(fstatat(folder, inside(path), status, AT_SYMLINK_NOFOLLOW));
}

static int readlink_(const char* path, char* buffer, size_t size) {
  // One byte is held back for the terminating NUL, which readlinkat does not write; a longer
  // target is cut to size - 1 bytes.
  const ssize_t length = readlinkat(folder, inside(path), buffer, size - 1);
  if (length < 0) return -errno;
  buffer[length] = '\0';
  return 0;
}

static int mkdir_(const char* path, mode_t mode) {
  return result(mkdirat(folder, inside(path), mode));
}
static int unlink_(const char* path) { return result(unlinkat(folder, inside(path), 0)); }
static int rmdir_(const char* path) { return result(unlinkat(folder, inside(path), AT_REMOVEDIR)); }
static int symlink_(const char* target, const char* path) {
  return result(symlinkat(target, folder, inside(path)));
}

static int rename_(const char* from, const char* to, unsigned int flags) {
  // Any nonzero flag is refused, not just RENAME_NOREPLACE; a plain rename with flags 0 still goes
  // through.
  if (flags && refuses("noreplace")) return -EINVAL;
  return result(renameat2(folder, inside(from), folder, inside(to), flags));
}

static int link_(const char* from, const char* to) {
  if (refuses("link")) return -EPERM;
  return result(linkat(folder, inside(from), folder, inside(to), 0));
}

static int chmod_(const char* path, mode_t mode, struct fuse_file_info* file) {
  if (refuses("chmod")) return -ENOSYS;
  if (file) return result(fchmod((int)file->fh, mode));
  return result(fchmodat(folder, inside(path), mode, 0));
}

static int chown_(const char* path, uid_t user, gid_t group, struct fuse_file_info* file) {
  if (refuses("chown")) return -ENOSYS;
  if (file) return result(fchown((int)file->fh, user, group));
  return result(fchownat(folder, inside(path), user, group, AT_SYMLINK_NOFOLLOW));
}

static int truncate_(const char* path, off_t size, struct fuse_file_info* file) {
  if (file) return result(ftruncate((int)file->fh, size));
  // Without an open handle, the file is opened write-only just for the truncation and closed
  // again; a failed open returns its errno.
  const int fd = openat(folder, inside(path), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return -errno;
  const int done = result(ftruncate(fd, size));
  close(fd);
  return done;
}

static int utimens_(const char* path, const struct timespec times[2], struct fuse_file_info* file) {
  if (file) return result(futimens((int)file->fh, times));
  return result(utimensat(folder, inside(path), times, AT_SYMLINK_NOFOLLOW));
}

static int create_(const char* path, mode_t mode, struct fuse_file_info* file) {
  // O_NOFOLLOW is dropped from the caller's flags, so openat follows a link at the final name. The
  // descriptor is kept in fh for read_, write_, fsync_, flock_ and release_.
  const int fd = openat(folder, inside(path), (file->flags & ~O_NOFOLLOW) | O_CLOEXEC, mode);
  if (fd < 0) return -errno;
  file->fh = (uint64_t)fd;
  return 0;
}

static int open_(const char* path, struct fuse_file_info* file) {
  const int fd = openat(folder, inside(path), (file->flags & ~O_NOFOLLOW) | O_CLOEXEC);
  if (fd < 0) return -errno;
  file->fh = (uint64_t)fd;
  return 0;
}

static int read_(const char* path, char* buffer, size_t size, off_t offset,
                 struct fuse_file_info* file) {
  (void)path;
  // pread and pwrite take an explicit offset, so the descriptor's own position never matters.
  return result((int)pread((int)file->fh, buffer, size, offset));
}

static int write_(const char* path, const char* buffer, size_t size, off_t offset,
                  struct fuse_file_info* file) {
  (void)path;
  return result((int)pwrite((int)file->fh, buffer, size, offset));
}

static int statfs_(const char* path, struct statvfs* status) {
  (void)path;
  // Reports the real file system under FOLDER, so free space and limits are that disk's.
  return result(fstatvfs(folder, status));
}

static int release_(const char* path, struct fuse_file_info* file) {
  (void)path;
  // The error from close is not passed back; release always reports success.
  close((int)file->fh);
  return 0;
}

static int fsync_(const char* path, int data, struct fuse_file_info* file) {
  (void)path;
  // A nonzero data flag asks only for the data to reach the disk, hence fdatasync.
  return result(data ? fdatasync((int)file->fh) : fsync((int)file->fh));
}

static int flock_(const char* path, struct fuse_file_info* file, int operation) {
  (void)path;
  if (refuses("flock")) return -ENOLCK;
  return result(flock((int)file->fh, operation));
}

// Extended attributes are reached through /proc/self/fd, as the folder is
// open and the names are relative to it.
static void fullPath(const char* path, char* full, size_t size) {
  // /proc/self/fd/N names the open folder, so the l*xattr calls reach the same entry as the *at
  // calls. snprintf cuts off a path longer than the buffer.
  snprintf(full, size, "/proc/self/fd/%d/%s", folder, inside(path));
}

static int setxattr_(const char* path, const char* name, const char* value, size_t size,
                     int flags) {
  // The single "xattr" item refuses all four attribute calls, access lists included.
  if (refuses("xattr")) return -EOPNOTSUPP;
  char full[4096];
  fullPath(path, full, sizeof full);
  return result(lsetxattr(full, name, value, size, flags));
}

static int getxattr_(const char* path, const char* name, char* value, size_t size) {
  if (refuses("xattr")) return -EOPNOTSUPP;
  char full[4096];
  fullPath(path, full, sizeof full);
  return result((int)lgetxattr(full, name, value, size));
}

static int listxattr_(const char* path, char* list, size_t size) {
  if (refuses("xattr")) return -EOPNOTSUPP;
  char full[4096];
  fullPath(path, full, sizeof full);
  return result((int)llistxattr(full, list, size));
}

static int removexattr_(const char* path, const char* name) {
  if (refuses("xattr")) return -EOPNOTSUPP;
  char full[4096];
  fullPath(path, full, sizeof full);
  return result(lremovexattr(full, name));
}

static int readdir_(const char* path, void* buffer, fuse_fill_dir_t fill, off_t offset,
                    struct fuse_file_info* file, enum fuse_readdir_flags flags) {
  (void)offset;
  (void)file;
  (void)flags;
  // The folder is opened afresh on every listing. The offset is ignored and fill gets offset 0, so
  // the whole listing goes out in one pass.
  const int fd = openat(folder, inside(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -errno;
  DIR* dir = fdopendir(fd);
  if (!dir) {
    close(fd);
    return -errno;
  }
  for (struct dirent* entry; (entry = readdir(dir)) != NULL;) {
    struct stat status = {0};
    status.st_ino = entry->d_ino;
    // Shifting d_type by 12 gives the S_IFMT bits: DT_REG 8 becomes 0100000 (S_IFREG), and DT_DIR
    // 4 becomes 040000 (S_IFDIR).
    status.st_mode = (mode_t)(entry->d_type << 12);
    // fill returns nonzero once its buffer is full, and the listing stops there.
    if (fill(buffer, entry->d_name, &status, 0, 0)) break;
  }
  closedir(dir);
  return 0;
}

static int access_(const char* path, int mode) {
  // AT_EACCESS checks the effective user and group, not the real ones.
  return result(faccessat(folder, inside(path), mode, AT_EACCESS));
}

// Calls left out of this table get the library's default answer.
static const struct fuse_operations operations = {
    .init = init,
    .getattr = getattr,
    .readlink = readlink_,
    .mkdir = mkdir_,
    .unlink = unlink_,
    .rmdir = rmdir_,
    .symlink = symlink_,
    .rename = rename_,
    .link = link_,
    .chmod = chmod_,
    .chown = chown_,
    .truncate = truncate_,
    .utimens = utimens_,
    .create = create_,
    .open = open_,
    .read = read_,
    .write = write_,
    .statfs = statfs_,
    .release = release_,
    .fsync = fsync_,
    .flock = flock_,
    .setxattr = setxattr_,
    .getxattr = getxattr_,
    .listxattr = listxattr_,
    .removexattr = removexattr_,
    .readdir = readdir_,
    .access = access_,
};

int main(int argc, char* argv[]) {
  // Too few arguments exit with 2; exit 1 is kept for a FOLDER that cannot be opened.
  if (argc < 4) {
    fprintf(stderr, "usage: %s FOLDER MOUNTPOINT REFUSED[,REFUSED...] [FUSE options]\n", argv[0]);
    return 2;
  }
  // O_DIRECTORY makes anything but a folder fail here, before any mount.
  folder = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    perror(argv[1]);
    return 1;
  }
  // argv lives for the whole run, so refused can point into it without a copy.
  refused = argv[3];
  // fuse_main takes the program's name, the mount point and the options.
  char* arguments[64];
  int count = 0;
  arguments[count++] = argv[0];
  arguments[count++] = argv[2];
  // Index 0 is the program, 1 is the mount point, and options fill up to index 62, keeping index
  // 63 for NULL. Past 61 options, the rest are dropped.
  for (int i = 4; i < argc && count < 63; ++i) arguments[count++] = argv[i];
  arguments[count] = NULL;
  // fuse_main mounts at MOUNTPOINT and serves calls until the mount is removed; its result becomes
  // the exit status.
  return fuse_main(count, arguments, &operations, NULL);
}
