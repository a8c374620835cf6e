// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/sheet_writer.h"

namespace sumbreeze {

std::optional<Message> RunFileWrite(const FileWrite& write, const WriteControl& control) {
  const auto failure = write.replace ? ReplaceFile(write.path, write.bytes, control)
                                     : AppendToFile(write.path, write.bytes, control);
  if (!failure) return std::nullopt;
  return Message{"The test sheet could not be written to\n" + write.path + "\n" + *failure,
                 "Save Failed", Message::Icon::Warning, Message::Buttons::Ok};
}

std::optional<Message> WriteSheet(FileCommand command, SheetWindowState& window,
                                  std::optional<std::string> confirmedName) {
  return RunFileWrite(PrepareFileWrite(command, window, std::move(confirmedName)));
}

SheetWriter::SheetWriter(std::chrono::milliseconds stallLimit, QObject* parent)
    : QObject(parent), stallLimit_(stallLimit) {}

SheetWriter::~SheetWriter() { stop(); }

void SheetWriter::write(FileWrite write) {
  waiting_.push_back(std::move(write));
  startNext();
}

void SheetWriter::startNext() {
  if (running_ || waiting_.empty()) return;
  running_ = std::make_unique<Job>();
  running_->write = std::move(waiting_.front());
  waiting_.pop_front();
  // The thread only writes; the outcome comes back through the window
  // thread's event loop.
  running_->thread = std::thread([this, job = running_.get()] {
    job->failure = RunFileWrite(job->write, {&job->cancelled, stallLimit_});
    QMetaObject::invokeMethod(this, &SheetWriter::finished, Qt::QueuedConnection);
  });
}

void SheetWriter::finished() {
  if (!running_) return;  // stopped meanwhile
  const std::unique_ptr<Job> job = std::move(running_);
  job->thread.join();
  startNext();
  emit written(job->failure);
}

void SheetWriter::stop() {
  waiting_.clear();
  if (!running_) return;
  running_->cancelled = true;
  running_->thread.join();
  running_.reset();
}

}  // namespace sumbreeze
