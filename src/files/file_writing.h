// SPDX-License-Identifier: GPL-3.0-or-later
// Writing bytes to a file so that a failure never passes for a success, never
// destroys what the file held before, never ends the program and never waits
// without end. Each call touches only the file, so it may run on any thread.
#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace sumbreeze {

// How long a pipe or device may take none of the bytes before the write fails.
inline constexpr std::chrono::milliseconds kStallLimit{5000};

// What a caller may tell a running write.
struct WriteControl {
  // Set by another thread (the program quitting): the write gives up within
  // about 100 ms and leaves the file as it was. Null: never set.
  const std::atomic<bool>* cancelled = nullptr;
  // A pipe or device that takes no byte for this long fails the write.
  std::chrono::milliseconds stallLimit = kStallLimit;
};

// Replaces the content of the file the path leads to, following symbolic
// links (the target of a dangling link is created; a loop fails). A file the
// writer may not write is refused, even where a rename could replace it.
// Where it keeps the file what it was (a regular file with one name and no
// extended attributes, whose owner and mode a new file can take, in a folder
// the writer may write), the bytes go to a new file beside it, which then
// takes the old one's place in one step. Otherwise the file is written in
// place, its old content kept aside first and written back when the write
// fails. A device or a pipe is written in place. Either way a failure leaves
// the file as it was. Returns the reason when it failed.
std::optional<std::string> ReplaceFile(const std::string& path, std::string_view bytes,
                                       const WriteControl& control = {});

// Adds the bytes at the end of the file the path leads to, creating it if
// needed. A failure part-way cuts the file back to its earlier length (or
// removes the file it created). Returns the reason when it failed.
std::optional<std::string> AppendToFile(const std::string& path, std::string_view bytes,
                                        const WriteControl& control = {});

}  // namespace sumbreeze
