// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/sheet_writer.h"

#include <pthread.h>
#include <signal.h>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace sumbreeze {

using Clock = std::chrono::steady_clock;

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

// What the writer and its thread share. The thread holds it too, so that a
// thread the writer left behind (held up in a system call at the program's
// end) touches nothing that is gone.
struct SheetWriter::Shared {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<FileWrite> waiting;
  bool running = false;  // a write is in flight
  bool closing = false;  // the writer is gone: the thread ends when idle
  std::atomic<bool> cancelled{false};
  SheetWriter* owner = nullptr;  // told of each write's end; null once gone
  std::optional<Clock::time_point> giveUpAt;
  Clock::time_point leaveAt;

  bool idle() const { return waiting.empty() && !running; }

  void run(const WriteControl& control) {
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [this] { return !waiting.empty() || closing; });
      if (waiting.empty()) return;
      const FileWrite write = std::move(waiting.front());
      waiting.pop_front();
      running = true;
      lock.unlock();
      WriteControl own = control;
      own.cancelled = &cancelled;
      const auto failure = RunFileWrite(write, own);
      lock.lock();
      running = false;
      // Through the window thread's event loop; dropped if the writer goes
      // before it comes.
      if (owner) {
        QMetaObject::invokeMethod(
            owner, [owner = owner, failure] { emit owner->written(failure); },
            Qt::QueuedConnection);
      }
      changed.notify_all();
    }
  }
};

SheetWriter::SheetWriter(WriteControl control, QObject* parent)
    : QObject(parent), control_(std::move(control)), shared_(std::make_shared<Shared>()) {
  control_.cancelled = nullptr;
  shared_->owner = this;
}

SheetWriter::~SheetWriter() {
  std::unique_lock lock(shared_->mutex);
  shared_->owner = nullptr;
  shared_->closing = true;
  shared_->changed.notify_all();
  const auto now = Clock::now();
  const auto giveUpAt = shared_->giveUpAt.value_or(now);
  const auto leaveAt = shared_->giveUpAt ? shared_->leaveAt : now + kEndLimit / 10;
  Shared& shared = *shared_;
  if (!shared.changed.wait_until(lock, giveUpAt, [&shared] { return shared.idle(); })) {
    shared.cancelled = true;
    shared.waiting.clear();
    shared.changed.wait_until(lock, leaveAt, [&shared] { return shared.idle(); });
  }
  const bool idle = shared.idle();
  lock.unlock();
  if (!thread_.joinable()) return;
  if (idle) {
    thread_.join();
  } else {
    thread_.detach();
  }
}

void SheetWriter::write(FileWrite write) {
  {
    const std::lock_guard lock(shared_->mutex);
    if (shared_->giveUpAt) return;  // the program is ending
    shared_->waiting.push_back(std::move(write));
    shared_->changed.notify_all();
  }
  if (thread_.joinable()) return;
  sigset_t ending, old;
  sigemptyset(&ending);
  for (const int signal : kEndingSignals) sigaddset(&ending, signal);
  pthread_sigmask(SIG_BLOCK, &ending, &old);
  thread_ = std::thread([shared = shared_, control = control_] { shared->run(control); });
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  pthread_setname_np(thread_.native_handle(), "sheet writer");
}

void SheetWriter::finishWithin(std::chrono::milliseconds limit) {
  const std::lock_guard lock(shared_->mutex);
  if (shared_->giveUpAt) return;
  const auto now = Clock::now();
  shared_->giveUpAt = now + limit - limit / 10;
  shared_->leaveAt = now + limit;
  shared_->owner = nullptr;
}

}  // namespace sumbreeze
