// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/sheet_writer.h"

#include <pthread.h>
#include <signal.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <set>

namespace sumbreeze {

using Clock = std::chrono::steady_clock;

std::optional<Message> RunFileWrite(const FileWrite& write, const WriteControl& control) {
  // What the learner should know besides (where an earlier, interrupted save
  // keeps the old content) goes into the message, and makes one when the
  // write succeeded.
  std::string notices;
  WriteControl told = control;
  told.notice = [&notices, outer = control.notice](const std::string& notice) {
    notices += "\n\n" + notice;
    if (outer) outer(notice);
  };
  const auto failure = write.replace ? ReplaceFile(write.path, write.bytes, told)
                                     : AppendToFile(write.path, write.bytes, told);
  if (!failure) {
    if (notices.empty()) return std::nullopt;
    return Message{"The test sheet was written to\n" + write.path + notices, "Saved",
                   Message::Icon::Information, Message::Buttons::Ok};
  }
  return Message{
      "The test sheet could not be written to\n" + write.path + "\n" + *failure + notices,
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
  std::atomic<bool> ending{false};       // no write in place begins any more
  std::atomic<bool> overwriting{false};  // the file is part new (in place, an append)
  SheetWriter* owner = nullptr;          // told of each write's end; null once gone
  std::optional<Clock::time_point> giveUpAt;
  Clock::time_point leaveAt;
  Clock::time_point holdUntil;

  bool idle() const { return waiting.empty() && !running; }

  // The program ends: the writes asked for may go on for `limit`, less a
  // tenth kept for putting back one that has not ended by then; a write in
  // place that has the file part new, part old, or an append with part of
  // the sheet at the file's end, holds the end up to twice the limit, until
  // the file is whole again.
  void finishWithin(std::chrono::milliseconds limit) {
    if (giveUpAt) return;
    const auto now = Clock::now();
    ending = true;
    giveUpAt = now + limit - limit / 10;
    leaveAt = now + limit;
    holdUntil = now + 2 * limit;
    owner = nullptr;
  }

  // Waits for the writes asked for, as finishWithin() allows. True when the
  // thread is idle, false when a write is still held up in a system call.
  bool waitForEnd(std::unique_lock<std::mutex>& lock) {
    closing = true;
    changed.notify_all();
    if (!changed.wait_until(lock, *giveUpAt, [this] { return idle(); })) {
      cancelled = true;
      waiting.clear();
      changed.wait_until(lock, leaveAt, [this] { return idle(); });
      while (!idle() && overwriting && Clock::now() < holdUntil) {
        changed.wait_for(lock, std::chrono::milliseconds(20));
      }
    }
    return idle();
  }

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
      own.ending = &ending;
      own.overwriting = &overwriting;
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

namespace {

// The writers alive, for the end that comes without their destructors: the
// process ended by exit() elsewhere (Qt's X11 platform ends it so when the
// X server goes away). Made once and never destroyed, so that it is there
// whenever exit() comes.
struct LiveWriters {
  std::mutex mutex;
  std::set<std::shared_ptr<SheetWriter::Shared>> writers;
};

LiveWriters& liveWriters() {
  static LiveWriters* const live = new LiveWriters;
  return *live;
}

}  // namespace

// Runs when the process ends through exit() with writers alive: each ends
// as at Quit, its writes finished or put back within the end limit.
void SheetWriter::endAtExit() {
  std::set<std::shared_ptr<Shared>> writers;
  {
    const std::lock_guard lock(liveWriters().mutex);
    writers.swap(liveWriters().writers);
  }
  for (const auto& shared : writers) {
    std::unique_lock lock(shared->mutex);
    shared->finishWithin(kEndLimit);
    shared->waitForEnd(lock);
  }
}

SheetWriter::SheetWriter(WriteControl control, QObject* parent)
    : QObject(parent), control_(std::move(control)), shared_(std::make_shared<Shared>()) {
  control_.cancelled = nullptr;
  control_.ending = nullptr;
  control_.overwriting = nullptr;
  shared_->owner = this;
  static const bool registered = std::atexit(&SheetWriter::endAtExit) == 0;
  (void)registered;
  const std::lock_guard lock(liveWriters().mutex);
  liveWriters().writers.insert(shared_);
}

SheetWriter::~SheetWriter() {
  {
    const std::lock_guard lock(liveWriters().mutex);
    liveWriters().writers.erase(shared_);
  }
  std::unique_lock lock(shared_->mutex);
  if (!shared_->giveUpAt) {
    // Without finishWithin(), the writes give up at once.
    shared_->finishWithin(kEndLimit / 10);
    shared_->giveUpAt = Clock::now();
  }
  const bool idle = shared_->waitForEnd(lock);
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
  shared_->finishWithin(limit);
}

}  // namespace sumbreeze
