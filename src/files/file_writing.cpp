// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_writing.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace sumbreeze {
namespace {

std::string reasonOf(int error) { return std::generic_category().message(error); }

// The error of the call that just failed; a failure that set none counts as
// an I/O error.
int lastError() { return errno != 0 ? errno : EIO; }

// A regular file is written in pieces of this size, so that a cancellation
// is seen between them.
constexpr std::size_t kPiece = 256 * 1024;
// The longest wait for a pipe or device without looking at the cancellation.
constexpr milliseconds kLongestWait{100};

// An open file descriptor, closed at the end of its scope unless closed
// before.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now; a failed close counts (some file systems report a failed
  // write only here).
  std::optional<std::string> close() {
    const int fd = fd_;
    fd_ = -1;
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

const char kCancelled[] = "The write was cancelled";

std::string stalledReason(milliseconds limit) {
  char seconds[32];
  if (limit.count() % 1000 == 0) {
    const long long whole = limit.count() / 1000;
    std::snprintf(seconds, sizeof seconds, "%lld second%s", whole, whole == 1 ? "" : "s");
  } else {
    std::snprintf(seconds, sizeof seconds, "%.1f seconds", double(limit.count()) / 1000);
  }
  return std::string("The other end stopped reading: it took nothing for ") + seconds;
}

// Writes all bytes to the descriptor. A pipe or device opened non-blocking
// that has no room is waited for with poll, a little at a time, so that a
// cancellation is seen within kLongestWait; one that takes nothing for the
// stall limit fails.
std::optional<std::string> writeAll(int fd, std::string_view bytes, const WriteControl& control) {
  auto lastProgress = Clock::now();
  std::size_t done = 0;
  while (done < bytes.size()) {
    if (isCancelled(control)) return kCancelled;
    const std::size_t piece = std::min(bytes.size() - done, kPiece);
    errno = 0;
    const ssize_t written = ::write(fd, bytes.data() + done, piece);
    if (written > 0) {
      done += std::size_t(written);
      lastProgress = Clock::now();
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return reasonOf(lastError());
    const auto waited = std::chrono::duration_cast<milliseconds>(Clock::now() - lastProgress);
    if (waited >= control.stallLimit) return stalledReason(control.stallLimit);
    const milliseconds wait = std::min(control.stallLimit - waited, kLongestWait);
    pollfd room{fd, POLLOUT, 0};
    if (::poll(&room, 1, int(wait.count()) + 1) < 0 && errno != EINTR) {
      return reasonOf(lastError());
    }
  }
  return std::nullopt;
}

// Makes the written bytes durable. Devices and pipes cannot be synced, and
// need not be.
std::optional<std::string> sync(int fd) {
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) return reasonOf(lastError());
  return std::nullopt;
}

// Writes to a file that is not a regular file (a device, a pipe) in place.
// It is opened non-blocking: a pipe that nobody reads refuses at once instead
// of waiting for a reader, and a full one is waited for with a limit.
std::optional<std::string> writeDevice(const std::string& path, int mode, std::string_view bytes,
                                       const WriteControl& control) {
  Descriptor file(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | mode));
  if (!file.valid()) return reasonOf(lastError());
  auto failure = writeAll(file.get(), bytes, control);
  if (!failure) failure = sync(file.get());
  const auto closed = file.close();
  return failure ? failure : closed;
}

// Makes a new or renamed name in a folder durable. Best effort: a folder
// that cannot be synced loses nothing that was written.
void syncFolderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) ::fsync(dir.get());
}

// The file a path names once symbolic links are followed: its own path,
// whether it exists, and what it is.
struct Target {
  std::string path;
  bool exists = false;
  struct stat status {};
};

// As many links as the system itself follows before it gives up.
constexpr int kMostLinks = 40;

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
    struct stat status {};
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
    std::string link;
    if (auto failure = readLink(current, link)) return failure;
    // A relative link is relative to the folder that holds it.
    const fs::path next = link;
    current = next.is_absolute() ? link : (fs::path(current).parent_path() / next).string();
  }
}

const char kChanged[] = "The file changed while it was being written";

// Whether a file opened non-blocking (so that a pipe put in its place cannot
// hold up the open) is still a regular file; if so it blocks from now on, as
// a regular file's writes do anyway.
bool stillRegular(int fd, struct stat& status) {
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return false;
  const int flags = ::fcntl(fd, F_GETFL);
  return flags != -1 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != -1;
}

// A new file where none is: created, written, and removed again when the
// write fails. `raced` tells that a file appeared there meanwhile.
std::optional<std::string> createFile(const std::string& path, std::string_view bytes,
                                      const WriteControl& control, bool& raced) {
  Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666));
  raced = !file.valid() && errno == EEXIST;
  if (!file.valid()) return reasonOf(lastError());
  auto failure = writeAll(file.get(), bytes, control);
  if (!failure) failure = sync(file.get());
  if (const auto closed = file.close(); !failure) failure = closed;
  if (failure) {
    ::unlink(path.c_str());
  } else {
    syncFolderOf(path);
  }
  return failure;
}

// A short unused name in the target's folder (it fits wherever the target's
// own name fits), created for this process alone.
int createTemporaryBeside(const std::string& target, std::string& temporary) {
  const auto tick = Clock::now().time_since_epoch().count();
  for (int attempt = 0;; ++attempt) {
    const std::string name = ".sumbreeze-" + std::to_string(tick + attempt) + ".tmp";
    temporary = (fs::path(target).parent_path() / name).string();
    errno = 0;
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST || attempt == 100) return fd;
  }
}

// A name given to a new file by rename is the same file to everyone only when
// the old file had no other name and nothing the new one would lack: its
// owner and mode are copied below; extended attributes (access lists,
// security labels) are not, so a file that has any is written in place.
bool renameKeepsIdentity(const Target& target) {
  if (target.status.st_nlink != 1) return false;
  const ssize_t attributes = ::listxattr(target.path.c_str(), nullptr, 0);
  return attributes <= 0;
}

struct RenameOutcome {
  bool done = false;  // false: the folder or the owner did not allow it; nothing changed
  std::optional<std::string> failure;
};

// Writes the bytes to a new file beside the target with the target's owner
// and mode, then renames it over the target: a failure leaves the old file
// whole, and so does a crash.
RenameOutcome replaceByRename(const Target& target, std::string_view bytes,
                              const WriteControl& control) {
  std::string temporary;
  Descriptor file(createTemporaryBeside(target.path, temporary));
  if (!file.valid()) return {};  // a folder the writer may not write
  auto discard = [&] {
    file.close();
    ::unlink(temporary.c_str());
  };
  const struct stat& old = target.status;
  const mode_t mode = old.st_mode & 07777;
  struct stat made {};
  const bool sameOwner = ::fstat(file.get(), &made) == 0 &&
                         ((made.st_uid == old.st_uid && made.st_gid == old.st_gid) ||
                          ::fchown(file.get(), old.st_uid, old.st_gid) == 0);
  // The system may drop a set-group-ID bit silently: look at the result.
  if (!sameOwner || ::fchmod(file.get(), mode) != 0 || ::fstat(file.get(), &made) != 0 ||
      made.st_uid != old.st_uid || made.st_gid != old.st_gid || (made.st_mode & 07777) != mode) {
    discard();
    return {};
  }
  auto failure = writeAll(file.get(), bytes, control);
  if (!failure) failure = sync(file.get());
  if (const auto closed = file.close(); !failure) failure = closed;
  if (failure) {
    ::unlink(temporary.c_str());
    return {true, failure};
  }
  if (::rename(temporary.c_str(), target.path.c_str()) != 0) {
    // The folder refuses to replace this file (sticky, immutable): try in place.
    ::unlink(temporary.c_str());
    return {};
  }
  syncFolderOf(target.path);
  return {true, std::nullopt};
}

// Old content up to this size is kept aside in memory, larger content in an
// unnamed temporary file.
constexpr off_t kKeptInMemory = 16 * 1024 * 1024;

std::optional<std::string> pwriteAll(int fd, const char* data, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t written = ::pwrite(fd, data, size, offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return reasonOf(lastError());
    data += written;
    size -= std::size_t(written);
    offset += written;
  }
  return std::nullopt;
}

// Copies a whole file, from its start to its end, to the start of another.
// Returns the bytes copied.
std::optional<std::string> copyFile(int from, int to, off_t& copied, const WriteControl* control) {
  std::string buffer(kPiece, '\0');
  copied = 0;
  for (;;) {
    if (control && isCancelled(*control)) return kCancelled;
    const ssize_t read = ::pread(from, buffer.data(), buffer.size(), copied);
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) return reasonOf(lastError());
    if (read == 0) return std::nullopt;
    if (auto failure = pwriteAll(to, buffer.data(), std::size_t(read), copied)) return failure;
    copied += read;
  }
}

// An unnamed file in the temporary folder, gone when closed.
int createUnnamedTemporary() {
  const char* folder = std::getenv("TMPDIR");
  if (!folder || !*folder) folder = "/tmp";
  const int fd = ::open(folder, O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  std::string name = std::string(folder) + "/sumbreeze-XXXXXX";
  const int named = ::mkostemp(name.data(), O_CLOEXEC);
  if (named >= 0) ::unlink(name.c_str());
  return named;
}

// What a file held before it is written in place, to be written back if the
// write fails.
class KeptContent {
 public:
  std::optional<std::string> keep(int fd, off_t size, const WriteControl& control) {
    if (size <= kKeptInMemory) {
      memory_.resize(std::size_t(size));
      size_ = 0;
      while (size_ < size) {
        if (isCancelled(control)) return kCancelled;
        const ssize_t read = ::pread(fd, memory_.data() + size_, std::size_t(size - size_), size_);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) return reasonOf(lastError());
        if (read == 0) break;  // it became shorter meanwhile
        size_ += read;
      }
      memory_.resize(std::size_t(size_));
      return std::nullopt;
    }
    file_ = std::make_unique<Descriptor>(createUnnamedTemporary());
    if (!file_->valid()) return reasonOf(lastError());
    return copyFile(fd, file_->get(), size_, &control);
  }

  // Puts the old content back and cuts the file to its old length.
  std::optional<std::string> writeBack(int fd) const {
    off_t copied = 0;
    auto failure = file_ ? copyFile(file_->get(), fd, copied, nullptr)
                         : pwriteAll(fd, memory_.data(), memory_.size(), 0);
    if (!failure && ::ftruncate(fd, size_) != 0) failure = reasonOf(lastError());
    if (!failure) failure = sync(fd);
    return failure;
  }

 private:
  off_t size_ = 0;
  std::string memory_;
  std::unique_ptr<Descriptor> file_;
};

// Writes the bytes over the file itself, which keeps every name, its owner,
// mode and attributes; the old content is kept aside first and written back
// when the write fails or is cancelled, so the file ends as it was.
std::optional<std::string> replaceInPlace(const Target& target, std::string_view bytes,
                                          const WriteControl& control) {
  // Keeping the content aside needs to read it; an empty file has none.
  const int access = target.status.st_size > 0 ? O_RDWR : O_WRONLY;
  Descriptor file(
      ::open(target.path.c_str(), access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.valid()) return reasonOf(lastError());
  struct stat status {};
  if (!stillRegular(file.get(), status)) return kChanged;
  KeptContent old;
  if (status.st_size > 0) {
    if (auto failure = old.keep(file.get(), status.st_size, control)) {
      if (isCancelled(control)) return kCancelled;
      return "The old content could not be kept aside: " + *failure;
    }
  }
  std::optional<std::string> failure;
  if (::lseek(file.get(), 0, SEEK_SET) != 0) failure = reasonOf(lastError());
  if (!failure) failure = writeAll(file.get(), bytes, control);
  if (!failure && ::ftruncate(file.get(), off_t(bytes.size())) != 0) {
    failure = reasonOf(lastError());
  }
  if (!failure) failure = sync(file.get());
  if (failure) {
    if (auto lost = old.writeBack(file.get())) {
      *failure += "; the old content could not be written back: " + *lost;
    }
  }
  const auto closed = file.close();
  return failure ? failure : closed;
}

// A file that appears or goes while it is looked at is looked at again, this
// many times.
constexpr int kAttempts = 3;

}  // namespace

std::optional<std::string> ReplaceFile(const std::string& path, std::string_view bytes,
                                       const WriteControl& control) {
  const BrokenPipeGuard guard;
  for (int attempt = 1;; ++attempt) {
    if (isCancelled(control)) return kCancelled;
    Target target;
    if (auto failure = followLinks(path, target)) return failure;
    if (!target.exists) {
      bool raced = false;
      auto failure = createFile(target.path, bytes, control, raced);
      if (raced && attempt < kAttempts) continue;
      return failure;
    }
    if (S_ISDIR(target.status.st_mode)) return reasonOf(EISDIR);
    if (!S_ISREG(target.status.st_mode)) return writeDevice(target.path, 0, bytes, control);
    // A file the writer may not write stays as it is, even where its folder
    // would let a new file take its place.
    if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
      return reasonOf(lastError());
    }
    if (renameKeepsIdentity(target)) {
      const RenameOutcome renamed = replaceByRename(target, bytes, control);
      if (renamed.done) return renamed.failure;
    }
    return replaceInPlace(target, bytes, control);
  }
}

std::optional<std::string> AppendToFile(const std::string& path, std::string_view bytes,
                                        const WriteControl& control) {
  const BrokenPipeGuard guard;
  for (int attempt = 1;; ++attempt) {
    if (isCancelled(control)) return kCancelled;
    Target target;
    if (auto failure = followLinks(path, target)) return failure;
    if (target.exists && S_ISDIR(target.status.st_mode)) return reasonOf(EISDIR);
    if (target.exists && !S_ISREG(target.status.st_mode)) {
      return writeDevice(target.path, O_APPEND, bytes, control);
    }
    const bool create = !target.exists;
    Descriptor file(::open(target.path.c_str(),
                           O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                               (create ? O_CREAT | O_EXCL : 0),
                           0666));
    if (!file.valid()) {
      const bool raced = errno == (create ? EEXIST : ENOENT) || errno == ELOOP;
      if (raced && attempt < kAttempts) continue;
      return reasonOf(lastError());
    }
    struct stat before {};
    if (!stillRegular(file.get(), before)) return kChanged;
    auto failure = writeAll(file.get(), bytes, control);
    if (!failure) failure = sync(file.get());
    if (failure) {
      // Nothing of the failed write stays: the file is as it was, or gone
      // again when this write made it.
      if (create) {
        ::unlink(target.path.c_str());
      } else {
        while (::ftruncate(file.get(), before.st_size) != 0 && errno == EINTR) {
        }
      }
    } else if (create) {
      syncFolderOf(target.path);
    }
    const auto closed = file.close();
    return failure ? failure : closed;
  }
}

}  // namespace sumbreeze
