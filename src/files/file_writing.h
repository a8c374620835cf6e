// SPDX-License-Identifier: GPL-3.0-or-later
// Writing bytes to a file so that a failure never passes for a success, never
// destroys what the file held before, never ends the program and never waits
// without end, and so that the program ended at any moment (killed, the
// machine switched off) leaves the file whole: its new content, its old
// content, or its old content in a copy beside it. Each call touches only the
// file, so it may run on any thread.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sumbreeze {

// How long a pipe or device may take none of the bytes before the write
// fails; another program may hold the file's lock three times as long.
inline constexpr std::chrono::milliseconds kStallLimit{5000};

// The steps of a write, in the order they come: the hook of WriteControl is
// called before each one.
enum class WriteStep {
  Create,     // making a new file without a name (an error: one with a temporary name)
  Backup,     // writing the copy of a file's old content beside it
  Write,      // writing one piece of the new content
  Sync,       // making the new content durable
  Commit,     // the new file taking its name, or the copy of the old content going
  WriteBack,  // writing the old content back after a failure
  CutBack,    // cutting a failed append off the file's end
};

// What a caller may tell a running write.
struct WriteControl {
  // Set by another thread (the program quitting): the write gives up within
  // about 100 ms, or after the piece or sync it is in, and leaves the file as
  // it was. Null: never set.
  const std::atomic<bool>* cancelled = nullptr;
  // A pipe or device that takes no byte for this long fails the write, and
  // so does a file whose lock another program holds three times as long.
  std::chrono::milliseconds stallLimit = kStallLimit;
  // For tests: called before each step; an error number other than 0 makes
  // that step fail with it.
  std::function<int(WriteStep)> step;
};

// The name under which the old content of `path` is kept while the file is
// written in place: "sheet.txt" -> "sheet.txt.sumbreeze-backup" (a second
// one, while an older copy is still there, gets "-2", and so on).
std::string BackupName(const std::string& path, int number = 1);

// Replaces the content of the file the path leads to, following symbolic
// links (the target of a dangling link is created; a loop fails). A file the
// writer may not write is refused, even where a rename could replace it.
//
// A file with one name is replaced by a new one: the bytes go to a file
// beside it that has no name until it is complete and synced, that takes the
// old file's owner, mode, access lists and user attributes (its security
// label is the folder's default, as for any new file), and that then takes
// the old one's place in one step. A file with a second name, or with an
// attribute the new file cannot take, is written in place: its old content
// is first copied beside it (BackupName) and synced, the new content is
// written over it and read back, and the copy goes only once the new content
// is durable. A failure puts the old content back. A device or a pipe is
// written in place. Returns the reason when it failed.
std::optional<std::string> ReplaceFile(const std::string& path, std::string_view bytes,
                                       const WriteControl& control = {});

// Adds the bytes at the end of the file the path leads to; a file that does
// not exist is made as ReplaceFile makes one. The file is locked (flock) for
// the whole write, so that two programs' sheets follow one another. A failure
// part-way cuts the file back to its earlier length, unless bytes that are
// not this write's follow; then the reason says that part of the sheet stays.
// Returns the reason when it failed.
std::optional<std::string> AppendToFile(const std::string& path, std::string_view bytes,
                                        const WriteControl& control = {});

}  // namespace sumbreeze
