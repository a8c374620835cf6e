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
  Lock,       // taking the file's lock (an error: a file system without locks)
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
  // Set by another thread once the program is ending: a write in place that
  // has not begun to change the file gives up and leaves it as it was (one
  // under way ends as the cancellation says). Null: never set.
  const std::atomic<bool>* ending = nullptr;
  // Set while a write in place has the file part new, part old (from its
  // first byte until the new content is durable or the old one is back), and
  // while an append has part of its bytes at the file's end. The program's
  // end waits longest for this. Null: not told.
  std::atomic<bool>* overwriting = nullptr;
  // Told what the learner should know even when the write succeeds (where
  // the old content of an earlier, interrupted save is kept). Empty: not told.
  std::function<void(const std::string&)> notice;
};

// The name under which the old content of `path` is kept while the file is
// written in place: "sheet.txt" -> "sheet.txt.sumbreeze-backup" (a second
// one, while an older copy is still there, gets "-2", and so on). Where the
// file's folder takes no new file, the copy goes to the temporary folder
// under this name and a random ending that nobody can guess or take first.
std::string BackupName(const std::string& path, int number = 1);

// Replaces the content of the file the path leads to, following symbolic
// links (the target of a dangling link is created; a loop fails). A file the
// writer may not write is refused, even where a rename could replace it.
//
// In a sticky folder that anyone may write to (the shared temporary folder,
// a class's shared folder) a link is followed only when it belongs to the
// writer or to the folder's owner, and a file of another user is not
// written into: such a write is refused and nothing changes.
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
// written in place. A copy of the old content that an earlier, interrupted
// write left beside the file is told of (WriteControl::notice) and kept,
// unless it holds just what this write replaced: then a successful write
// removes it, as it keeps no copy of what it replaced.
//
// Where the file system lacks a step (a rename that never replaces, hard
// links, unnamed files, modes, owners, attributes) the next plainer way is
// taken: a new file's name is first taken by an empty file of the writer's
// own, which the complete file then replaces; a mode, owner or attribute the
// file system cannot set at all is left as the file system makes it.
// Returns the reason when it failed.
std::optional<std::string> ReplaceFile(const std::string& path, std::string_view bytes,
                                       const WriteControl& control = {});

// Adds the bytes at the end of the file the path leads to; a file that does
// not exist is made as ReplaceFile makes one. The file is locked (flock) for
// the whole write, so that two programs' sheets follow one another; and the
// bytes go in one write where they fit in one, so that two writers never
// mix their lines even where the file system has no locks (the reason of a
// failure says so there). A failure part-way cuts the file back to its
// earlier length, unless bytes that are not this write's follow; then the
// reason says that part of the sheet stays. Returns the reason when it
// failed.
std::optional<std::string> AppendToFile(const std::string& path, std::string_view bytes,
                                        const WriteControl& control = {});

}  // namespace sumbreeze
