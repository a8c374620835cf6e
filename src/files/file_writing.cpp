// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_writing.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace sumbreeze {
namespace {

std::string reasonOf(int error) { return std::generic_category().message(error); }

// The error of the call that just failed; a failure that set none counts as
// an I/O error.
int lastError() { return errno != 0 ? errno : EIO; }

// The errors a file system gives for a call it does not offer (a rename
// flag, hard links, unnamed files, modes, owners, attributes): the next
// plainer way is taken instead.
bool unsupported(int error) {
  return error == EINVAL || error == EPERM || error == ENOSYS || error == EOPNOTSUPP ||
         error == ENOTSUP;
}

// A regular file is written in pieces of this size, so that a cancellation
// is seen between them.
constexpr std::size_t kPiece = 256 * 1024;
// The longest wait for a pipe, a device or a lock without looking at the
// cancellation.
constexpr milliseconds kLongestWait{100};

const char kCancelled[] = "The write was cancelled";
const char kChanged[] = "Another program changed the file while it was being written";
const char kForeignLink[] =
    "The name is a link that another user made in a shared folder: it was not followed, and "
    "nothing was written";
const char kForeignFile[] =
    "The file belongs to another user and stands in a shared folder: nothing was written into it";
const char kNoLocks[] =
    " (this file system has no locks: another program may have been writing to the file at the "
    "same time)";

// An open file descriptor, closed at the end of its scope unless closed
// before.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now; a failed close counts (some file systems report a failed
  // write only here).
  std::optional<std::string> close() {
    const int fd = std::exchange(fd_, -1);
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) return reasonOf(lastError());
    return std::nullopt;
  }

 private:
  int fd_;
};

// While it lives, a write to a pipe whose reader has gone fails with "Broken
// pipe" instead of ending the process. SIGPIPE is blocked for the calling
// thread only (the process-wide disposition belongs to the program, and other
// threads are left alone); one that the writes raised is taken off the
// thread before the old mask comes back, so it is never delivered.
class BrokenPipeGuard {
 public:
  BrokenPipeGuard() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    sigset_t pending;
    pendingBefore_ = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
  }
  BrokenPipeGuard(const BrokenPipeGuard&) = delete;
  BrokenPipeGuard& operator=(const BrokenPipeGuard&) = delete;
  ~BrokenPipeGuard() {
    const int error = errno;
    sigset_t pending;
    if (!pendingBefore_ && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
      const timespec now{0, 0};
      while (sigtimedwait(&pipe_, nullptr, &now) == -1 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    errno = error;
  }

 private:
  sigset_t pipe_;
  sigset_t old_;
  bool pendingBefore_ = false;
};

bool isCancelled(const WriteControl& control) {
  return control.cancelled && control.cancelled->load(std::memory_order_relaxed);
}

bool isEnding(const WriteControl& control) {
  return control.ending && control.ending->load(std::memory_order_relaxed);
}

// The error a test makes the coming step fail with, or 0.
int fault(const WriteControl& control, WriteStep step) {
  return control.step ? control.step(step) : 0;
}

std::string secondsText(milliseconds limit) {
  char seconds[32];
  if (limit.count() % 1000 == 0) {
    const long long whole = limit.count() / 1000;
    std::snprintf(seconds, sizeof seconds, "%lld second%s", whole, whole == 1 ? "" : "s");
  } else {
    std::snprintf(seconds, sizeof seconds, "%.1f seconds", double(limit.count()) / 1000);
  }
  return seconds;
}

// Waits a little for a pipe, a device or a lock: `wait` at most, and never
// longer than kLongestWait, so that a cancellation is seen.
void waitABit(int fd, short events, milliseconds wait) {
  pollfd room{fd, events, 0};
  ::poll(fd >= 0 ? &room : nullptr, fd >= 0 ? 1 : 0, int(std::min(wait, kLongestWait).count()) + 1);
}

// Writes all bytes to a pipe or device. One opened non-blocking that has no
// room is waited for, a little at a time; one that takes nothing for the
// stall limit fails.
std::optional<std::string> writeAll(int fd, std::string_view bytes, const WriteControl& control) {
  auto lastProgress = Clock::now();
  std::size_t done = 0;
  while (done < bytes.size()) {
    if (isCancelled(control)) return kCancelled;
    errno = 0;
    const ssize_t written = ::write(fd, bytes.data() + done, std::min(bytes.size() - done, kPiece));
    if (written > 0) {
      done += std::size_t(written);
      lastProgress = Clock::now();
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return reasonOf(lastError());
    const auto waited = std::chrono::duration_cast<milliseconds>(Clock::now() - lastProgress);
    if (waited >= control.stallLimit) {
      return "The other end stopped reading: it took nothing for " +
             secondsText(control.stallLimit);
    }
    waitABit(fd, POLLOUT, control.stallLimit - waited);
  }
  return std::nullopt;
}

// Writes all bytes to a regular file from `offset` on, in pieces, giving up
// between them when cancelled. With O_APPEND the offset is the file's end
// whatever `offset` says; `done` counts the bytes written either way.
std::optional<std::string> writeAt(int fd, std::string_view bytes, off_t offset,
                                   const WriteControl& control, std::size_t& done) {
  done = 0;
  while (done < bytes.size()) {
    if (isCancelled(control)) return kCancelled;
    if (const int error = fault(control, WriteStep::Write)) return reasonOf(error);
    errno = 0;
    const ssize_t written = ::pwrite(fd, bytes.data() + done, std::min(bytes.size() - done, kPiece),
                                     offset + off_t(done));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return reasonOf(lastError());
    done += std::size_t(written);
  }
  return std::nullopt;
}

// Adds all bytes at the end of a file opened with O_APPEND in as few writes
// as it takes (one for a sheet): each write lands at the file's end as one
// piece, whatever another writer does meanwhile, so that no other writer's
// bytes come between a write's. Gives up between pieces when cancelled;
// `done` counts the bytes written.
std::optional<std::string> appendAll(int fd, std::string_view bytes, const WriteControl& control,
                                     std::size_t& done) {
  done = 0;
  while (done < bytes.size()) {
    if (isCancelled(control)) return kCancelled;
    if (const int error = fault(control, WriteStep::Write)) return reasonOf(error);
    errno = 0;
    const ssize_t written = ::write(fd, bytes.data() + done, std::min(bytes.size() - done, kPiece));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return reasonOf(lastError());
    done += std::size_t(written);
  }
  return std::nullopt;
}

// Makes the written bytes durable. Devices and pipes cannot be synced, and
// need not be.
std::optional<std::string> sync(int fd, const WriteControl& control) {
  if (isCancelled(control)) return kCancelled;
  if (const int error = fault(control, WriteStep::Sync)) return reasonOf(error);
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) return reasonOf(lastError());
  return std::nullopt;
}

// Makes a new, renamed or removed name in a folder durable. Best effort: a
// folder that cannot be synced loses nothing that was written.
void syncFolder(const std::string& folder) {
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) ::fsync(dir.get());
}

std::string folderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? "." : folder.string();
}

// Writes to a file that is not a regular file (a device, a pipe) in place.
// It is opened non-blocking: a pipe that nobody reads refuses at once instead
// of waiting for a reader, and a full one is waited for with a limit.
std::optional<std::string> writeDevice(const std::string& path, const struct stat& status, int mode,
                                       std::string_view bytes, const WriteControl& control) {
  Descriptor file(
      ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC | mode));
  if (!file.valid()) {
    // The system's "No such device or address" says nothing to a person.
    if (errno == ENXIO && (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode))) {
      return "Nothing is reading from this pipe or socket";
    }
    return reasonOf(lastError());
  }
  auto failure = writeAll(file.get(), bytes, control);
  if (!failure) failure = sync(file.get(), control);
  const auto closed = file.close();
  return failure ? failure : closed;
}

// The file a path names once symbolic links are followed: its own path,
// whether it exists, and what it is.
struct Target {
  std::string path;
  bool exists = false;
  struct stat status = {};
};

// As many links as the system itself follows before it gives up.
constexpr int kMostLinks = 40;

// Whether something that belongs to `owner` in the folder of `path` is not
// the writer's to use, by the system's own rule for sticky folders that
// anyone may write to (the shared temporary folder, a class's shared
// folder): there a link is followed, and a file written into, only when it
// belongs to the writer or to the folder's owner. Applied whatever the
// machine's settings for that rule say, as the program resolves links
// itself.
bool foreignInSharedFolder(const std::string& path, uid_t owner) {
  struct stat folder = {};
  const std::string name = fs::path(path).parent_path().string();
  if (::stat(name.empty() ? "." : name.c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return shared && owner != ::geteuid() && owner != folder.st_uid;
}

std::optional<std::string> readLink(const std::string& path, std::string& link) {
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (length < 0) return reasonOf(lastError());
    if (std::size_t(length) < buffer.size()) {
      link.assign(buffer.data(), std::size_t(length));
      return std::nullopt;
    }
    buffer.resize(buffer.size() * 2);
  }
}

// Follows the symbolic links that `path` leads through to the file at their
// end, which need not exist (the target of a dangling link). A loop fails.
std::optional<std::string> followLinks(const std::string& path, Target& target) {
  std::string current = path;
  for (int links = 0;; ++links) {
    struct stat status = {};
    if (::lstat(current.c_str(), &status) != 0) {
      if (errno != ENOENT) return reasonOf(lastError());
      target = {current, false, {}};
      return std::nullopt;
    }
    if (!S_ISLNK(status.st_mode)) {
      target = {current, true, status};
      return std::nullopt;
    }
    if (links == kMostLinks) return reasonOf(ELOOP);
    if (foreignInSharedFolder(current, status.st_uid)) return kForeignLink;
    std::string link;
    if (auto failure = readLink(current, link)) return failure;
    // A relative link is relative to the folder that holds it.
    const fs::path next = link;
    current = next.is_absolute() ? link : (fs::path(current).parent_path() / next).string();
  }
}

// Whether an open file is the one its path names now: another program may
// have put a new file in its place since it was opened.
bool stillNamed(int fd, const std::string& path, struct stat& status) {
  struct stat named = {};
  return ::fstat(fd, &status) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         status.st_dev == named.st_dev && status.st_ino == named.st_ino;
}

// Whether a file opened non-blocking (so that a pipe put in its place cannot
// hold up the open) is still a regular file; if so it blocks from now on, as
// a regular file's writes do anyway.
bool stillRegular(int fd, struct stat& status) {
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return false;
  const int flags = ::fcntl(fd, F_GETFL);
  return flags != -1 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != -1;
}

// Takes the file's lock (the one flock(1) takes too, so a script can wait for
// it as well) for the rest of the descriptor's life. Another copy of the
// program that writes the same file waits for it; one that holds it for
// three stall limits fails this write (a copy that ends may go on writing
// for its end limit, on a slow disk, after its own write began). A file
// system without locks is written without: `held` says whether it was taken.
std::optional<std::string> lock(int fd, const WriteControl& control, bool& held) {
  const auto start = Clock::now();
  const milliseconds limit = 3 * control.stallLimit;
  held = false;
  for (;;) {
    errno = fault(control, WriteStep::Lock);
    if (errno == 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      held = true;
      return std::nullopt;
    }
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return std::nullopt;  // no locks here
    if (isCancelled(control)) return kCancelled;
    const auto waited = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
    if (waited >= limit) {
      return "Another program has been writing to the file for " + secondsText(limit);
    }
    waitABit(-1, 0, std::min(limit - waited, milliseconds(20)));
  }
}

// The program's own temporary files: ".sumbreeze-<number>.tmp".
constexpr std::string_view kTemporaryStart = ".sumbreeze-";
constexpr std::string_view kTemporaryEnd = ".tmp";

bool isTemporaryName(std::string_view name) {
  if (name.size() <= kTemporaryStart.size() + kTemporaryEnd.size() ||
      name.substr(0, kTemporaryStart.size()) != kTemporaryStart ||
      name.substr(name.size() - kTemporaryEnd.size()) != kTemporaryEnd) {
    return false;
  }
  const auto number = name.substr(kTemporaryStart.size(),
                                  name.size() - kTemporaryStart.size() - kTemporaryEnd.size());
  return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Removes the temporary files that a copy of the program ended part-way left
// in a folder: regular files of this user with the program's temporary name
// that nobody holds locked (a copy writing one holds its lock until it is
// renamed or removed).
void removeLeftovers(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    if (!isTemporaryName(entry->d_name)) continue;
    const std::string path = (fs::path(folder) / entry->d_name).string();
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status = {};
    if (!file.valid() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != ::geteuid() || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0 ||
        !stillNamed(file.get(), path, status)) {
      continue;
    }
    ::unlink(path.c_str());
  }
  ::closedir(dir);
}

// A short unused temporary name in a folder (it fits wherever the target's
// own name fits), unique among the program's copies and threads.
std::string temporaryName(const std::string& folder, int attempt) {
  const auto tick = Clock::now().time_since_epoch().count();
  return (fs::path(folder) / (std::string(kTemporaryStart) + std::to_string(tick + attempt) +
                              std::string(kTemporaryEnd)))
      .string();
}

bool takeOver(int old, const struct stat& status, int made);
std::optional<std::string> copyContent(int from, int to, off_t size, const WriteControl* control);

// A new file in a folder that gets its name only when it is complete:
// created unnamed (O_TMPFILE) where the file system allows, and otherwise
// under a temporary name, locked, and removed again unless it got its name.
class NewFile {
 public:
  NewFile() = default;
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile() {
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    dropPlaceholder();
  }

  // False when the folder takes no new file; errno says why.
  bool create(const std::string& folder, mode_t mode, const WriteControl& control) {
    folder_ = folder;
    mode_ = mode;
    errno = fault(control, WriteStep::Create);
    if (errno == 0)
      file_ = Descriptor(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
    if (file_.valid()) return true;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOSYS) return false;
    Descriptor named = createNamed();
    if (!named.valid()) return false;
    file_ = std::move(named);
    return true;
  }

  int get() const { return file_.get(); }

  // Gives the complete file a name: in place of the file there (`replace`),
  // or only where there is none ("File exists" otherwise).
  std::optional<std::string> name(const std::string& path, bool replace) {
    if (temporary_.empty()) {
      if (!replace) {
        if (link(path)) {
          syncFolder(folder_);
          return std::nullopt;
        }
        if (!unsupported(errno)) return reasonOf(lastError());
      }
      // A rename takes only a file that has a name: the unnamed file gets a
      // temporary one first, under the lock that keeps other copies' cleanup
      // away.
      ::flock(file_.get(), LOCK_EX | LOCK_NB);
      if (auto failure = nameTemporarily()) return failure;
    }
    int renamed = replace ? ::rename(temporary_.c_str(), path.c_str())
                          : ::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, path.c_str(),
                                        RENAME_NOREPLACE);
    if (renamed != 0 && !replace && unsupported(errno)) {
      // A file system that cannot rename without replacing: a second name,
      // which fails where one is, and the temporary one goes.
      renamed = ::link(temporary_.c_str(), path.c_str());
      if (renamed == 0) {
        ::unlink(temporary_.c_str());
      } else if (unsupported(errno)) {
        renamed = replacePlaceholder(path);
      }
    }
    if (renamed != 0) return reasonOf(lastError());
    temporary_.clear();
    syncFolder(folder_);
    return std::nullopt;
  }

 private:
  // A new file under a temporary name, locked; invalid when the folder takes
  // none (errno says why).
  Descriptor createNamed() {
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string name = temporaryName(folder_, attempt);
      Descriptor made(
          ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode_));
      if (made.valid()) {
        temporary_ = name;
        ::flock(made.get(), LOCK_EX | LOCK_NB);
        return made;
      }
      if (errno != EEXIST) return made;
    }
    return Descriptor();
  }

  // Gives the unnamed file a temporary name; where the file system makes no
  // second names, a named copy of it takes its place (with its owner, mode
  // and attributes).
  std::optional<std::string> nameTemporarily() {
    for (int attempt = 0; attempt <= 100; ++attempt) {
      const std::string name = temporaryName(folder_, attempt);
      if (link(name)) {
        temporary_ = name;
        return std::nullopt;
      }
      if (unsupported(errno)) break;
      if (errno != EEXIST || attempt == 100) return reasonOf(lastError());
    }
    struct stat status = {};
    if (::fstat(file_.get(), &status) != 0) return reasonOf(lastError());
    Descriptor named = createNamed();
    if (!named.valid()) return reasonOf(lastError());
    if (auto failure = copyContent(file_.get(), named.get(), status.st_size, nullptr)) {
      return failure;
    }
    if (::fsync(named.get()) != 0 && errno != EINVAL) return reasonOf(lastError());
    if (!takeOver(file_.get(), status, named.get())) return reasonOf(EPERM);
    file_ = std::move(named);
    return std::nullopt;
  }

  // A file system that renames only by replacing and makes no second names
  // (FAT and exFAT through FUSE): an empty file of the writer's own takes
  // the name first, which fails where a file is, so that no other file can
  // appear under it; the complete file then replaces that one. Where the
  // driver will not rename onto that empty file either ("File exists" from
  // Debian 13's fusefat), the content is copied into it and the temporary
  // file goes. Returns as rename does.
  int replacePlaceholder(const std::string& path) {
    Descriptor held(::open(path.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
    if (!held.valid()) return -1;
    placeholder_ = path;
    if (::fstat(held.get(), &placeholderStatus_) != 0 || !stillPlaceholder()) {
      placeholder_.clear();
      errno = EEXIST;
      return -1;
    }
    if (::rename(temporary_.c_str(), path.c_str()) == 0) {
      placeholder_.clear();
      return 0;
    }
    if (errno != EEXIST) return -1;
    struct stat status = {};
    if (::fstat(file_.get(), &status) != 0) return -1;
    if (copyContent(file_.get(), held.get(), status.st_size, nullptr) ||
        (::fsync(held.get()) != 0 && errno != EINVAL)) {
      errno = EIO;
      return -1;
    }
    if (::fchmod(held.get(), status.st_mode & 07777) != 0 && !unsupported(errno)) return -1;
    placeholder_.clear();
    ::unlink(temporary_.c_str());
    return 0;
  }

  // Whether the name is still the empty file this write put there.
  bool stillPlaceholder() const {
    struct stat now = {};
    return ::lstat(placeholder_.c_str(), &now) == 0 && now.st_dev == placeholderStatus_.st_dev &&
           now.st_ino == placeholderStatus_.st_ino && now.st_size == 0;
  }

  // A write that failed or was cancelled after taking the name gives it back.
  void dropPlaceholder() {
    if (!placeholder_.empty() && stillPlaceholder()) ::unlink(placeholder_.c_str());
  }

  // Gives the unnamed file a name.
  bool link(const std::string& path) {
    const std::string self = "/proc/self/fd/" + std::to_string(file_.get());
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
           (errno == ENOENT &&
            ::linkat(file_.get(), "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0);
  }

  Descriptor file_;
  std::string folder_;
  mode_t mode_ = 0600;
  std::string temporary_;    // the name while it has only a temporary one
  std::string placeholder_;  // the empty file that holds the name, while it does
  struct stat placeholderStatus_ = {};
};

// Before a new file takes its name: the last chance to cancel it.
std::optional<std::string> beforeCommit(const WriteControl& control) {
  if (isCancelled(control)) return kCancelled;
  if (const int error = fault(control, WriteStep::Commit)) return reasonOf(error);
  return std::nullopt;
}

// A new file where none is, made whole beside and then given its name, so
// that an end part-way leaves no part of a sheet under it. `raced` tells
// that a file appeared there meanwhile.
std::optional<std::string> createFile(const std::string& path, std::string_view bytes,
                                      const WriteControl& control, bool& raced) {
  raced = false;
  NewFile file;
  if (!file.create(folderOf(path), 0666, control)) return reasonOf(lastError());
  std::size_t done = 0;
  auto failure = writeAt(file.get(), bytes, 0, control, done);
  if (!failure) failure = sync(file.get(), control);
  if (!failure) failure = beforeCommit(control);
  if (!failure) {
    failure = file.name(path, false);
    raced = failure && errno == EEXIST;
  }
  return failure;
}

// Gives the new file what makes the old one what it is besides its content:
// its owner, its extended attributes (access lists and user attributes; a
// security label stays the folder's default for a new file), and its mode.
// False when the new file cannot take all of it. What the file system cannot
// set on any file (owners, modes or attributes through some FUSE drivers) is
// left as it makes it: the old file could not have had it either.
bool takeOver(int old, const struct stat& status, int made) {
  struct stat now = {};
  if (::fstat(made, &now) != 0) return false;
  bool ownerSet = true;
  if ((now.st_uid != status.st_uid || now.st_gid != status.st_gid) &&
      ::fchown(made, status.st_uid, status.st_gid) != 0) {
    // EPERM: this writer may not give the file away; only a file system
    // without owners says the call is not there.
    if (errno != ENOSYS && errno != EOPNOTSUPP && errno != ENOTSUP) return false;
    ownerSet = false;
  }
  std::string names;
  for (ssize_t size = ::flistxattr(old, nullptr, 0);; size = ::flistxattr(old, nullptr, 0)) {
    if (size < 0) {
      if (errno != ENOTSUP && errno != ENOSYS) return false;
      size = 0;  // a file system without them
    }
    names.resize(std::size_t(size));
    const ssize_t listed = size > 0 ? ::flistxattr(old, names.data(), names.size()) : 0;
    if (listed >= 0) break;
    if (errno != ERANGE) return false;  // ERANGE: one came meanwhile
  }
  for (std::size_t at = 0; at < names.size(); at += std::strlen(names.c_str() + at) + 1) {
    const char* name = names.c_str() + at;
    if (*name == '\0' || std::strncmp(name, "security.", 9) == 0) continue;
    std::string value(65536, '\0');
    const ssize_t length = ::fgetxattr(old, name, value.data(), value.size());
    if (length < 0 || ::fsetxattr(made, name, value.data(), std::size_t(length), 0) != 0) {
      return false;
    }
  }
  // Last, as a change of owner drops the set-user-ID bit; and the system may
  // drop a set-group-ID bit silently: look at the result. The new file is
  // the writer's own, so a refusal says the file system has no modes.
  const mode_t mode = status.st_mode & 07777;
  const bool modeSet = ::fchmod(made, mode) == 0;
  if (!modeSet && !unsupported(errno)) return false;
  return ::fstat(made, &now) == 0 &&
         (!ownerSet || (now.st_uid == status.st_uid && now.st_gid == status.st_gid)) &&
         (!modeSet || (now.st_mode & 07777) == mode);
}

struct RenameOutcome {
  bool done = false;  // false: the folder or the file did not allow it; nothing changed
  std::optional<std::string> failure;
};

// Writes the bytes to a new file beside the target that takes the old one's
// owner, attributes and mode, then renames it over the target: a failure or
// an end part-way leaves the old file whole.
RenameOutcome replaceByRename(const Target& target, int old, std::string_view bytes,
                              const WriteControl& control) {
  NewFile file;
  if (!file.create(folderOf(target.path), 0600, control) ||
      !takeOver(old, target.status, file.get())) {
    return {};
  }
  std::size_t done = 0;
  auto failure = writeAt(file.get(), bytes, 0, control, done);
  if (!failure) failure = sync(file.get(), control);
  if (!failure) failure = beforeCommit(control);
  if (failure) return {true, failure};
  // A folder that refuses to replace this file (sticky, immutable): in place.
  return {!file.name(target.path, true), std::nullopt};
}

// Another program shortened or rewrote the file meanwhile: what it holds now
// is not the bytes written, whatever its length says.
std::optional<std::string> checkContent(int fd, std::string_view bytes, bool readable) {
  struct stat status = {};
  if (::fstat(fd, &status) != 0) return reasonOf(lastError());
  if (std::size_t(status.st_size) != bytes.size()) return kChanged;
  std::string piece(std::min(bytes.size(), kPiece), '\0');
  for (std::size_t done = 0; readable && done < bytes.size();) {
    const ssize_t read =
        ::pread(fd, piece.data(), std::min(piece.size(), bytes.size() - done), off_t(done));
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) return reasonOf(lastError());
    if (read == 0 ||
        bytes.substr(done, std::size_t(read)) != std::string_view(piece.data(), read)) {
      return kChanged;
    }
    done += std::size_t(read);
  }
  return std::nullopt;
}

// Copies `size` bytes from the start of one file to the start of another.
std::optional<std::string> copyContent(int from, int to, off_t size, const WriteControl* control) {
  std::string buffer(std::size_t(std::min<off_t>(size, kPiece)), '\0');
  for (off_t copied = 0; copied < size;) {
    if (control && isCancelled(*control)) return kCancelled;
    const ssize_t read =
        ::pread(from, buffer.data(), std::size_t(std::min<off_t>(size - copied, kPiece)), copied);
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) return reasonOf(lastError());
    if (read == 0) return kChanged;  // it became shorter meanwhile
    for (ssize_t written = 0; written < read;) {
      const ssize_t n =
          ::pwrite(to, buffer.data() + written, std::size_t(read - written), copied + written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return reasonOf(lastError());
      written += n;
    }
    copied += read;
  }
  return std::nullopt;
}

// Twelve random letters and digits, from the system's random source.
std::string randomText() {
  static constexpr char kSigns[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char bytes[12] = {};
  for (std::size_t got = 0; got < sizeof bytes;) {
    const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (n > 0) got += std::size_t(n);
    if (n < 0 && errno != EINTR) {
      // No random source: the clock's finest ticks, mixed.
      auto tick = std::uint64_t(Clock::now().time_since_epoch().count()) * 0x9E3779B97F4A7C15ull;
      for (; got < sizeof bytes; ++got, tick = tick * 6364136223846793005ull + 1) {
        bytes[got] = static_cast<unsigned char>(tick >> 56);
      }
    }
  }
  std::string text;
  for (const unsigned char byte : bytes) text += kSigns[byte % (sizeof kSigns - 1)];
  return text;
}

// The copy of a file's old content beside it while the file is written in
// place: complete and synced before the file changes, named so that a person
// finds it (BackupName), and removed once the new content is durable. Where
// the file's folder takes no new file it goes to the temporary folder.
class Backup {
 public:
  std::optional<std::string> make(int fd, off_t size, const std::string& path,
                                  const WriteControl& control) {
    if (isCancelled(control)) return kCancelled;
    if (const int error = fault(control, WriteStep::Backup)) return reasonOf(error);
    size_ = size;
    std::string base = path;
    bool shared = false;
    if (!copy_.create(folderOf(path), 0600, control)) {
      if (errno != EACCES && errno != EPERM && errno != EROFS) return reasonOf(lastError());
      const char* temporary = std::getenv("TMPDIR");
      const std::string folder = temporary && *temporary ? temporary : "/tmp";
      base = (fs::path(folder) / fs::path(path).filename()).string();
      shared = true;
      if (!copy_.create(folder, 0600, control)) return reasonOf(lastError());
    }
    if (auto failure = copyContent(fd, copy_.get(), size, &control)) return failure;
    if (isCancelled(control)) return kCancelled;
    if (::fsync(copy_.get()) != 0 && errno != EINVAL) return reasonOf(lastError());
    for (int number = 1;; ++number) {
      // In a folder that others write to, a name nobody can guess, so that
      // nobody can take it first.
      path_ = shared ? BackupName(base) + "-" + randomText() : BackupName(base, number);
      auto failure = copy_.name(path_, false);
      if (!failure) return std::nullopt;
      if (errno != EEXIST || number == 100) return failure;
    }
  }

  const std::string& path() const { return path_; }

  // Puts the old content back into the file, at its old length.
  std::optional<std::string> writeBack(int fd, const WriteControl& control) const {
    if (const int error = fault(control, WriteStep::WriteBack)) return reasonOf(error);
    auto failure = copyContent(copy_.get(), fd, size_, nullptr);
    if (!failure && ::ftruncate(fd, size_) != 0) failure = reasonOf(lastError());
    if (!failure && ::fsync(fd) != 0 && errno != EINVAL) failure = reasonOf(lastError());
    return failure;
  }

  void remove() const {
    ::unlink(path_.c_str());
    syncFolder(folderOf(path_));
  }

 private:
  NewFile copy_;
  off_t size_ = 0;
  std::string path_;
};

// Marks a write in place as under way (WriteControl::overwriting) while it
// lives.
class Overwriting {
 public:
  explicit Overwriting(const WriteControl& control) : flag_(control.overwriting) {
    if (flag_) flag_->store(true);
  }
  Overwriting(const Overwriting&) = delete;
  Overwriting& operator=(const Overwriting&) = delete;
  ~Overwriting() {
    if (flag_) flag_->store(false);
  }

 private:
  std::atomic<bool>* flag_;
};

// Writes the bytes over the file itself, which keeps every name, its owner,
// mode and attributes. Its old content is copied beside it first and written
// back when the write fails; an end part-way leaves the copy. Once the
// program is ending no such write begins. One cancelled part-way writes
// whichever is shorter, the rest of the new content or the old content, so
// that the file is whole again soonest.
std::optional<std::string> replaceInPlace(int fd, bool readable, const Target& target,
                                          std::string_view bytes, const WriteControl& control) {
  const off_t size = target.status.st_size;
  if (size > 0 && !readable) return reasonOf(EACCES);  // its old content cannot be kept
  if (isEnding(control)) return kCancelled;
  Backup backup;
  if (auto failure = backup.make(fd, size, target.path, control)) {
    if (isCancelled(control)) return kCancelled;
    return "The old content could not be kept aside: " + *failure;
  }
  if (isEnding(control) || isCancelled(control)) {
    backup.remove();
    return kCancelled;
  }
  const Overwriting overwriting(control);
  std::size_t done = 0;
  auto failure = writeAt(fd, bytes, 0, control, done);
  if (failure && *failure == kCancelled && done == 0) {
    backup.remove();  // nothing changed yet
    return failure;
  }
  // Once all of the new content is there, only its sync is left: no
  // cancellation stops it.
  WriteControl goOn = control;
  goOn.cancelled = nullptr;
  if (failure && *failure == kCancelled && bytes.size() - done <= std::size_t(size)) {
    std::size_t more = 0;
    failure = writeAt(fd, bytes.substr(done), off_t(done), goOn, more);
  }
  if (!failure && ::ftruncate(fd, off_t(bytes.size())) != 0) failure = reasonOf(lastError());
  if (!failure) failure = sync(fd, goOn);
  if (!failure) failure = checkContent(fd, bytes, readable);
  if (!failure) {
    if (const int error = fault(control, WriteStep::Commit)) failure = reasonOf(error);
  }
  if (failure) {
    if (auto lost = backup.writeBack(fd, control)) {
      return *failure + "; the old content could not be written back (" + *lost +
             "), it is kept in " + backup.path();
    }
  }
  backup.remove();
  return failure;
}

// Whether two open files hold the same `size` bytes.
bool sameContent(int one, int other, off_t size) {
  std::string a(std::size_t(std::min<off_t>(size, kPiece)), '\0'), b = a;
  for (off_t at = 0; at < size;) {
    const auto want = std::size_t(std::min<off_t>(size - at, kPiece));
    const ssize_t x = ::pread(one, a.data(), want, at);
    const ssize_t y = ::pread(other, b.data(), want, at);
    if (x <= 0 || x != y || std::memcmp(a.data(), b.data(), std::size_t(x)) != 0) return false;
    at += x;
  }
  return true;
}

// The copies of the file's old content that earlier, interrupted writes left
// beside it (BackupName) and that are the writer's own: regular files of
// this user with one name. Those that hold just what the open file `fd`
// holds now (-1: none can be compared) are returned; where the others keep
// the old content is told (WriteControl::notice).
std::vector<std::string> earlierCopies(int fd, const Target& target, const WriteControl& control) {
  std::vector<std::string> same;
  for (int number = 1; number <= 100; ++number) {
    const std::string name = BackupName(target.path, number);
    Descriptor copy(
        ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status = {};
    if (!copy.valid() || ::fstat(copy.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != ::geteuid() || status.st_nlink != 1) {
      continue;
    }
    if (fd >= 0 && status.st_size == target.status.st_size &&
        sameContent(fd, copy.get(), status.st_size)) {
      same.push_back(name);
    } else if (control.notice) {
      control.notice(
          "An earlier save of this file did not end: the content the file had before it "
          "is kept in\n" +
          name);
    }
  }
  return same;
}

// The content of the file opened as `fd` (under the lock) with `bytes`
// after it; none when it cannot be read whole.
std::optional<std::string> grown(const Target& target, int fd, std::string_view bytes) {
  Descriptor reading(::open(target.path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat status = {};
  if (!reading.valid() || !stillNamed(reading.get(), target.path, status) ||
      ::fstat(fd, &status) != 0) {
    return std::nullopt;
  }
  std::string content(std::size_t(status.st_size), '\0');
  for (std::size_t at = 0; at < content.size();) {
    const ssize_t read =
        ::pread(reading.get(), content.data() + at, content.size() - at, off_t(at));
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) return std::nullopt;
    at += std::size_t(read);
  }
  return content.append(bytes);
}

// Cuts off what a failed append added, and only that: a program that does
// not take the lock may have written after it. Returns why it could not.
std::optional<std::string> cutBack(int fd, off_t length, std::size_t added,
                                   const WriteControl& control) {
  struct stat now = {};
  if (::fstat(fd, &now) != 0) return "it could not be cut off (" + reasonOf(lastError()) + ")";
  if (now.st_size != length + off_t(added)) return "another program wrote after it";
  int error = fault(control, WriteStep::CutBack);
  while (error == 0 && ::ftruncate(fd, length) != 0) {
    if (errno != EINTR) error = lastError();
  }
  if (error != 0) return "it could not be cut off (" + reasonOf(error) + ")";
  ::fsync(fd);
  return std::nullopt;
}

// A file that appears or goes while it is looked at is looked at again, this
// many times.
constexpr int kAttempts = 3;

}  // namespace

std::string BackupName(const std::string& path, int number) {
  std::string suffix = ".sumbreeze-backup";
  if (number > 1) suffix += "-" + std::to_string(number);
  std::string name = fs::path(path).filename().string();
  // Within the longest name a folder takes, cut at a character's start.
  constexpr std::size_t kLongestName = 255;
  if (name.size() + suffix.size() > kLongestName) {
    std::size_t keep = kLongestName - suffix.size();
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    name.resize(keep);
  }
  return (fs::path(path).parent_path() / (name + suffix)).string();
}

namespace {

// The steps every write to a named file takes. The name's links are followed;
// a folder is refused; a device, pipe or socket is written as it is; a
// missing file is made with the bytes. An existing file is opened by `open`
// (which says whether it could be opened for reading too), locked, and
// checked to be still the regular file under the name, and one of another
// user in a shared folder refused; then `write` writes it, told whether the
// lock was taken. A file put in the name's place meanwhile starts the steps
// again.
template <class Open, class Write>
std::optional<std::string> writeNamedFile(const std::string& path, std::string_view bytes,
                                          const WriteControl& control, int deviceFlags, Open open,
                                          Write write) {
  const BrokenPipeGuard guard;
  for (int attempt = 1;; ++attempt) {
    if (isCancelled(control)) return kCancelled;
    Target target;
    if (auto failure = followLinks(path, target)) return failure;
    if (target.exists && S_ISDIR(target.status.st_mode)) return reasonOf(EISDIR);
    if (target.exists && !S_ISREG(target.status.st_mode)) {
      return writeDevice(target.path, target.status, deviceFlags, bytes, control);
    }
    removeLeftovers(folderOf(target.path));
    if (!target.exists) {
      bool raced = false;
      auto failure = createFile(target.path, bytes, control, raced);
      if (raced && attempt < kAttempts) continue;
      return failure;
    }
    bool readable = false;
    Descriptor file = open(target.path, readable);
    if (!file.valid()) {
      if ((errno == ENOENT || errno == ELOOP) && attempt < kAttempts) continue;
      return reasonOf(lastError());
    }
    if (!stillRegular(file.get(), target.status)) return kChanged;
    // Locked while it is written: another copy's write to the same file
    // waits, and then writes to the file that has the name.
    bool locked = false;
    if (auto failure = lock(file.get(), control, locked)) return failure;
    if (!stillNamed(file.get(), target.path, target.status)) {
      if (attempt < kAttempts) continue;
      return kChanged;
    }
    if (foreignInSharedFolder(target.path, target.status.st_uid)) return kForeignFile;
    return write(target, std::move(file), readable, locked);
  }
}

constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

}  // namespace

std::optional<std::string> ReplaceFile(const std::string& path, std::string_view bytes,
                                       const WriteControl& control) {
  const auto open = [](const std::string& name, bool& readable) {
    // A file the writer may not write stays as it is, even where its folder
    // would let a new file take its place.
    if (::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0) return Descriptor();
    Descriptor file(::open(name.c_str(), O_RDWR | kOpenFlags));
    readable = file.valid();
    if (!readable && errno == EACCES)
      file = Descriptor(::open(name.c_str(), O_WRONLY | kOpenFlags));
    return file;
  };
  return writeNamedFile(
      path, bytes, control, 0, open,
      [&](const Target& target, Descriptor file, bool readable, bool) {
        // Copies that hold just the content this write replaces go once it
        // has replaced it, as the write's own copy does.
        const auto same = earlierCopies(readable ? file.get() : -1, target, control);
        std::optional<std::string> failure;
        const RenameOutcome renamed = target.status.st_nlink == 1
                                          ? replaceByRename(target, file.get(), bytes, control)
                                          : RenameOutcome{};
        failure = renamed.done ? renamed.failure
                               : replaceInPlace(file.get(), readable, target, bytes, control);
        if (!failure) {
          for (const std::string& copy : same) ::unlink(copy.c_str());
        }
        return failure;
      });
}

std::optional<std::string> AppendToFile(const std::string& path, std::string_view bytes,
                                        const WriteControl& control) {
  const auto open = [](const std::string& name, bool&) {
    return Descriptor(::open(name.c_str(), O_WRONLY | O_APPEND | kOpenFlags));
  };
  return writeNamedFile(
      path, bytes, control, O_APPEND, open,
      [&](const Target& target, Descriptor file, bool, bool locked) -> std::optional<std::string> {
        earlierCopies(-1, target, control);
        // The end of the file is this write's until it is done.
        const off_t before = target.status.st_size;
        std::size_t done = 0;
        // Part of the sheet at the file's end holds the program's end up, as
        // a write in place does, until it is whole or cut back; once it is
        // all there, only its sync is left, which no cancellation stops.
        const Overwriting partial(control);
        WriteControl goOn = control;
        goOn.cancelled = nullptr;
        auto failure = appendAll(file.get(), bytes, control, done);
        if (failure && done == 0 && unsupported(errno) && target.status.st_nlink == 1) {
          // A file system that lets no file grow (FAT through fusefat): a
          // new file with the old content and the sheet takes its place, as
          // a copy and a rename in a shell would do.
          if (auto whole = grown(target, file.get(), bytes)) {
            const RenameOutcome renamed = replaceByRename(target, file.get(), *whole, control);
            if (renamed.done) return renamed.failure;
          }
        }
        if (!failure) failure = sync(file.get(), goOn);
        if (failure && done > 0) {
          if (auto stays = cutBack(file.get(), before, done, control)) {
            *failure += "; the file now holds part of the sheet at its end: " + *stays;
          }
        }
        auto closed = file.close();
        if (!failure) failure = std::move(closed);
        if (failure && !locked) *failure += kNoLocks;
        return failure;
      });
}

}  // namespace sumbreeze
