// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsheet/file_writing.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#if __has_include(<unistd.h>) && __has_include(<fcntl.h>)
#include <fcntl.h>
#include <unistd.h>
#define SUMBREEZE_HAVE_POSIX 1
#endif

namespace fs = std::filesystem;

namespace sumbreeze {
namespace {

std::string reasonOf(int error) { return std::generic_category().message(error); }

// Writes all bytes to an open file, flushes them to the disk and closes it.
// Returns the reason of the first failure.
std::optional<std::string> writeAndClose(std::FILE* file, std::string_view bytes) {
  // The first failure counts; a failure that sets no errno is reported as an I/O error.
  int error = 0;
  auto fail = [&error] {
    if (error == 0) error = errno != 0 ? errno : EIO;
  };
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) fail();
  if (std::fflush(file) != 0) fail();
#ifdef SUMBREEZE_HAVE_POSIX
  // Devices and pipes cannot be synced, and need not be.
  if (error == 0 && ::fsync(::fileno(file)) != 0 && errno != EINVAL && errno != EROFS) fail();
#endif
  if (std::fclose(file) != 0) fail();
  if (error != 0) return reasonOf(error);
  return std::nullopt;
}

// Opens a file that is not a regular file (a device, a pipe) for writing.
// A pipe that nobody reads from refuses at once instead of blocking the
// program until a reader comes.
std::FILE* openDevice(const fs::path& path, const char* mode) {
#ifdef SUMBREEZE_HAVE_POSIX
  const int flags = O_WRONLY | O_NONBLOCK | (mode[0] == 'a' ? O_APPEND : O_TRUNC);
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) return nullptr;
  const int status = ::fcntl(fd, F_GETFL);
  std::FILE* file = nullptr;
  if (status != -1 && ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != -1) file = ::fdopen(fd, mode);
  if (!file) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return file;
#else
  return std::fopen(path.c_str(), mode);
#endif
}

// A new, unused name in the target's folder. It is short, so that it fits
// wherever the target's own name fits.
std::FILE* createTemporaryBeside(const fs::path& target, fs::path& temporary) {
  const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
  for (int attempt = 0;; ++attempt) {
    temporary = target.parent_path() / (".sumbreeze-" + std::to_string(tick + attempt) + ".tmp");
    errno = 0;
    std::FILE* file = std::fopen(temporary.c_str(), "wbx");
    if (file || errno != EEXIST || attempt == 100) return file;
  }
}

}  // namespace

std::optional<std::string> ReplaceFile(const std::string& path, std::string_view bytes) {
  std::error_code ec;
  fs::path target = path;
  const fs::file_status status = fs::status(target, ec);  // follows a link to its file
  if (fs::is_directory(status)) return reasonOf(EISDIR);
  const bool exists = fs::exists(status);
  if (exists && !fs::is_regular_file(status)) {
    std::FILE* device = openDevice(target, "wb");
    if (!device) return reasonOf(errno);
    return writeAndClose(device, bytes);
  }
  if (exists && fs::is_symlink(fs::symlink_status(target, ec))) {
    target = fs::canonical(target, ec);  // replace the file, keep the link
    if (ec) return ec.message();
  }

  fs::path temporary;
  std::FILE* file = createTemporaryBeside(target, temporary);
  if (!file) return reasonOf(errno != 0 ? errno : EIO);
  auto failure = writeAndClose(file, bytes);
  if (!failure && exists) {
    fs::permissions(temporary, status.permissions(), ec);
    if (ec) failure = ec.message();
  }
  if (!failure) {
    fs::rename(temporary, target, ec);
    if (ec) failure = ec.message();
  }
  if (failure) fs::remove(temporary, ec);
  return failure;
}

std::optional<std::string> AppendToFile(const std::string& path, std::string_view bytes) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::is_directory(status)) return reasonOf(EISDIR);
  const bool existed = fs::exists(status);
  const bool regular = !existed || fs::is_regular_file(status);
  const std::uintmax_t lengthBefore = existed && regular ? fs::file_size(path, ec) : 0;

  std::FILE* file = regular ? std::fopen(path.c_str(), "ab") : openDevice(path, "ab");
  if (!file) return reasonOf(errno);
  auto failure = writeAndClose(file, bytes);
  if (failure && regular) {
    if (existed) {
      fs::resize_file(path, lengthBefore, ec);
    } else {
      fs::remove(path, ec);
    }
  }
  return failure;
}

}  // namespace sumbreeze
