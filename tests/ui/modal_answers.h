// SPDX-License-Identifier: GPL-3.0-or-later
// Answering the modal windows (dialogs, message boxes) that a command opens,
// from inside their own event loops, for the window tests.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

namespace sumbreeze::test {

// Answers the modal windows that open from now on, one handler each, in the
// order they open. A modal window that opens when no handler is left is
// counted and closed, and so is one left open for long by a handler that
// failed, so a failing test cannot hang.
class ModalAnswers : public QObject {
 public:
  using Handler = std::function<void(QWidget*)>;

  explicit ModalAnswers(std::vector<Handler> handlers) : handlers_(std::move(handlers)) {
    connect(&poll_, &QTimer::timeout, this, &ModalAnswers::check);
    poll_.start(5);
  }

  std::size_t answered() const { return next_; }
  int unexpected() const { return unexpected_; }

 private:
  void check() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (modal->property("answered").toBool()) {
      // A handler that failed half-way leaves its window open: close it.
      if (modal != waitingOn_) {
        waitingOn_ = modal;
        waiting_.restart();
      } else if (waiting_.elapsed() > 5000) {
        ++unexpected_;
        modal->close();
      }
      return;
    }
    modal->setProperty("answered", true);
    modal->installEventFilter(this);  // to see it hidden, and so shown anew later
    if (next_ >= handlers_.size()) {
      ++unexpected_;
      modal->close();
      return;
    }
    // Answered from a timer of its own: a handler that opens a further modal
    // window waits in it, and the poll must go on meanwhile (a timer does not
    // fire again while its own handler runs).
    QTimer::singleShot(0, this, [this, modal = QPointer<QWidget>(modal), n = next_++] {
      if (modal) handlers_[n](modal);
    });
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) watched->setProperty("answered", false);
    return false;
  }

  std::vector<Handler> handlers_;
  std::size_t next_ = 0;
  int unexpected_ = 0;
  QTimer poll_;
  QPointer<QWidget> waitingOn_;
  QElapsedTimer waiting_;
};

}  // namespace sumbreeze::test
