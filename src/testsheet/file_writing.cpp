#include "testsheet/file_writing.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#if __has_include(<unistd.h>)
#include <unistd.h>
#define SUMBREEZE_HAVE_FSYNC 1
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
#ifdef SUMBREEZE_HAVE_FSYNC
  // Devices and pipes cannot be synced, and need not be.
  if (error == 0 && ::fsync(::fileno(file)) != 0 && errno != EINVAL && errno != EROFS) fail();
#endif
  if (std::fclose(file) != 0) fail();
  if (error != 0) return reasonOf(error);
  return std::nullopt;
}

std::optional<std::string> writeInPlace(const fs::path& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return reasonOf(errno);
  return writeAndClose(file, bytes);
}

fs::path temporaryBeside(const fs::path& target) {
  const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
  return target.parent_path() /
         ("." + target.filename().string() + ".sumbreeze-" + std::to_string(tick));
}

}  // namespace

std::optional<std::string> ReplaceFile(const std::string& path, std::string_view bytes) {
  std::error_code ec;
  fs::path target = path;
  const fs::file_status status = fs::status(target, ec);  // follows a link to its file
  if (fs::is_directory(status)) return reasonOf(EISDIR);
  const bool exists = fs::exists(status);
  if (exists && !fs::is_regular_file(status)) return writeInPlace(target, bytes);
  if (exists && fs::is_symlink(fs::symlink_status(target, ec))) {
    target = fs::canonical(target, ec);  // replace the file, keep the link
    if (ec) return ec.message();
  }

  const fs::path temporary = temporaryBeside(target);
  std::FILE* file = std::fopen(temporary.c_str(), "wbx");
  if (!file) return reasonOf(errno);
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

  std::FILE* file = std::fopen(path.c_str(), "ab");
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
