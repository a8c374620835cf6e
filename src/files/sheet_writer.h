// SPDX-License-Identifier: GPL-3.0-or-later
// Writing test sheets to files: one file command's write, with the message a
// failure shows, and a writer that runs the writes on a thread of its own, so
// that a slow disk or a pipe nobody reads never stops the windows from
// answering or the clock from ticking.
#pragma once

#include <QObject>
#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <thread>

#include "drill/message.h"
#include "files/file_writing.h"
#include "testsheet/sheet_file.h"

namespace sumbreeze {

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
  // A pipe or device that takes nothing for `stallLimit` fails its write.
  explicit SheetWriter(std::chrono::milliseconds stallLimit = kStallLimit,
                       QObject* parent = nullptr);
  // A write in flight gives up and the file is left as it was.
  ~SheetWriter() override;

  // Writes after the writes asked for before, one at a time, in order.
  void write(FileWrite write);

  // Every write in flight or waiting gives up: a pipe within about 100 ms, a
  // regular file after the piece it is writing, put back as it was.
  void stop();

 signals:
  // One write ended, with the message to show when it failed.
  void written(const std::optional<sumbreeze::Message>& failure);

 private:
  struct Job {
    FileWrite write;
    std::atomic<bool> cancelled{false};
    std::optional<Message> failure;
    std::thread thread;
  };

  void startNext();
  void finished();

  std::chrono::milliseconds stallLimit_;
  std::deque<FileWrite> waiting_;
  std::unique_ptr<Job> running_;
};

}  // namespace sumbreeze
