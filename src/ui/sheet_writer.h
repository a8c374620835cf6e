// SPDX-License-Identifier: GPL-3.0-or-later
// Writes test sheets to files on a thread of its own, so that a slow disk or
// a pipe nobody reads never stops the windows from answering or the clock
// from ticking.
#pragma once

#include <QObject>
#include <atomic>
#include <deque>
#include <memory>
#include <optional>
#include <thread>

#include "drill/message.h"
#include "testsheet/sheet_file.h"

namespace sumbreeze::ui {

class SheetWriter : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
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

  std::deque<FileWrite> waiting_;
  std::unique_ptr<Job> running_;
};

}  // namespace sumbreeze::ui
