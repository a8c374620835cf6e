// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsheet/file_writing.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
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
std::optional<std::string> writeDevice(const fs::path& path, int mode, std::string_view bytes,
                                       const WriteControl& control) {
  Descriptor file(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | mode));
  if (!file.valid()) return reasonOf(lastError());
  auto failure = writeAll(file.get(), bytes, control);
  if (!failure) failure = sync(file.get());
  const auto closed = file.close();
  return failure ? failure : closed;
}

// A new, unused name in the target's folder. It is short, so that it fits
// wherever the target's own name fits.
int createTemporaryBeside(const fs::path& target, fs::path& temporary) {
  const auto tick = Clock::now().time_since_epoch().count();
  for (int attempt = 0;; ++attempt) {
    temporary = target.parent_path() / (".sumbreeze-" + std::to_string(tick + attempt) + ".tmp");
    errno = 0;
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST || attempt == 100) return fd;
  }
}

}  // namespace

std::optional<std::string> ReplaceFile(const std::string& path, std::string_view bytes,
                                       const WriteControl& control) {
  const BrokenPipeGuard guard;
  if (isCancelled(control)) return kCancelled;
  std::error_code ec;
  fs::path target = path;
  const fs::file_status status = fs::status(target, ec);  // follows a link to its file
  if (fs::is_directory(status)) return reasonOf(EISDIR);
  const bool exists = fs::exists(status);
  if (exists && !fs::is_regular_file(status)) return writeDevice(target, 0, bytes, control);
  if (exists && fs::is_symlink(fs::symlink_status(target, ec))) {
    target = fs::canonical(target, ec);  // replace the file, keep the link
    if (ec) return ec.message();
  }

  fs::path temporary;
  Descriptor file(createTemporaryBeside(target, temporary));
  if (!file.valid()) return reasonOf(lastError());
  auto failure = writeAll(file.get(), bytes, control);
  if (!failure) failure = sync(file.get());
  if (!failure && exists && ::fchmod(file.get(), mode_t(status.permissions())) != 0) {
    failure = reasonOf(lastError());
  }
  if (const auto closed = file.close(); !failure) failure = closed;
  if (!failure) {
    fs::rename(temporary, target, ec);
    if (ec) failure = ec.message();
  }
  if (failure) fs::remove(temporary, ec);
  return failure;
}

std::optional<std::string> AppendToFile(const std::string& path, std::string_view bytes,
                                        const WriteControl& control) {
  const BrokenPipeGuard guard;
  if (isCancelled(control)) return kCancelled;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::is_directory(status)) return reasonOf(EISDIR);
  const bool existed = fs::exists(status);
  if (existed && !fs::is_regular_file(status)) return writeDevice(path, O_APPEND, bytes, control);

  Descriptor file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666));
  if (!file.valid()) return reasonOf(lastError());
  struct stat before {};
  if (::fstat(file.get(), &before) != 0) return reasonOf(lastError());
  auto failure = writeAll(file.get(), bytes, control);
  if (!failure) failure = sync(file.get());
  if (failure) {
    if (existed) {
      // Nothing of the failed write stays: the file is as it was.
      while (::ftruncate(file.get(), before.st_size) != 0 && errno == EINTR) {
      }
    } else {
      fs::remove(path, ec);
    }
  }
  const auto closed = file.close();
  return failure ? failure : closed;
}

}  // namespace sumbreeze
