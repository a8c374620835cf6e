// SPDX-License-Identifier: GPL-3.0-or-later
// Writing test sheets to files: one file command's write, with the message a
// failure shows, and a writer that runs the writes on a thread of its own, so
// that a slow disk or a pipe nobody reads never stops the windows from
// answering or the clock from ticking, and never holds up the program's end.
#pragma once

#include <QObject>
#include <chrono>
#include <csignal>
#include <memory>
#include <optional>
#include <thread>

#include "drill/message.h"
#include "files/file_writing.h"
#include "testsheet/sheet_file.h"

namespace sumbreeze {

// How long the writes asked for may go on once the program ends: the last
// tenth of it is kept for putting back a write that could not end in time.
inline constexpr std::chrono::milliseconds kEndLimit{5000};

// The signals that ask the program to end (logout, a terminal closed,
// Ctrl+C): the window thread handles them, and the writer's thread never
// takes them, so that no write of it is interrupted.
inline constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Runs one write: touches nothing but the file, so it may run on any thread.
// Returns the message to show when the write failed.
std::optional<Message> RunFileWrite(const FileWrite& write, const WriteControl& control = {});

// A file command's two parts in a row (the state's change, then the write):
// the remembered name stays as confirmed whether the write succeeded or not.
std::optional<Message> WriteSheet(FileCommand command, SheetWindowState& window,
                                  std::optional<std::string> confirmedName = std::nullopt);

class SheetWriter : public QObject {
  Q_OBJECT

 public:
  // The writes take their stall limit (and, in tests, their step hook) from
  // `control`; its cancellation is the writer's own.
  explicit SheetWriter(WriteControl control = {}, QObject* parent = nullptr);
  // Waits for the writes asked for, until the time that finishWithin() gave
  // (without it, they give up at once), and puts back a write that cannot end
  // in that time. The same end runs when the process ends through exit()
  // while a writer is alive. A write held up in a system call beyond it is left to end
  // on its own thread: the writer returns anyway, so that the program can
  // end; the file is left whole whenever the process ends (see ReplaceFile).
  ~SheetWriter() override;

  // Writes after the writes asked for before, one at a time, in order.
  void write(FileWrite write);

  // The program ends: the writes asked for may go on for `limit`, less a
  // tenth kept for putting back one that has not ended by then; nothing is
  // reported any more, and no write in place begins. A write in place
  // already under way (the file part new, part old), or an append with part
  // of the sheet at the file's end, may hold the end up to twice `limit`,
  // until the file is whole again.
  void finishWithin(std::chrono::milliseconds limit);

  // What the writer and its thread share (in its source file).
  struct Shared;

 signals:
  // One write ended, with the message to show when it failed.
  void written(const std::optional<sumbreeze::Message>& failure);

 private:
  // Ends the writers still alive when the process ends through exit()
  // elsewhere, as finishWithin(kEndLimit) and the destructor do: Qt's X11
  // platform ends the process so when the X server goes away.
  static void endAtExit();

  WriteControl control_;
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace sumbreeze
