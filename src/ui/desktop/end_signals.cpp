// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace sumbreeze::ui {
namespace {

// The pipe's end that the handler writes to.
int writeEnd = -1;

// Only what a signal handler may do: a write that never blocks (a full pipe
// has told of a signal already), errno left as it was.
void onSignal(int) {
  const int error = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
  errno = error;
}

}  // namespace

EndSignals::EndSignals(QObject* parent) : QObject(parent) {}

void EndSignals::install() {
  if (pipe_[0] >= 0 || ::pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) return;
  writeEnd = pipe_[1];
  auto* notifier = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [this] {
    char bytes[64];
    while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
    }
    emit received();
  });
  struct sigaction action = {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  // A system call the signal interrupts on the window thread goes on.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], &action, &old_[i]);
  }
}

EndSignals::~EndSignals() {
  if (pipe_[0] < 0) return;
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], &old_[i], nullptr);
  }
  writeEnd = -1;
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

}  // namespace sumbreeze::ui
