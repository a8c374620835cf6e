// SPDX-License-Identifier: GPL-3.0-or-later
// The signals that ask a desktop program to end: SIGTERM (logout, a system
// shutting down), SIGHUP (logout, a terminal closed) and SIGINT (Ctrl+C in a
// terminal). Their handler only writes a byte into a pipe; the window
// thread's event loop watches the pipe and reports them, so that the program
// ends there as Quit ends it, with its writes finished or put back.
#pragma once

#include <QObject>
#include <csignal>
#include <iterator>

#include "files/sheet_writer.h"

namespace sumbreeze::ui {

class EndSignals : public QObject {
  Q_OBJECT

 public:
  // Handles nothing yet.
  explicit EndSignals(QObject* parent = nullptr);
  // Gives the three signals back the handling they had before install().
  ~EndSignals() override;

  // Handles the three signals from now on (one EndSignals at a time): the
  // process-wide step the start takes once the app can end.
  void install();

 signals:
  // One or more of the signals came.
  void received();

 private:
  int pipe_[2] = {-1, -1};
  struct sigaction old_[std::size(kEndingSignals)] = {};
};

}  // namespace sumbreeze::ui
