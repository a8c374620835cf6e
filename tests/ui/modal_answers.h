// SPDX-License-Identifier: GPL-3.0-or-later
// Answering the modal windows (dialogs, message boxes, the save dialog) that
// a command opens, from inside their own event loops: the one way the window
// tests do it.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <functional>
#include <vector>

namespace sumbreeze::test {

// Answers the modal windows that open from now on, one handler each, in the
// order they open; `expect` queues one more handler, also from inside a
// handler. A modal window that opens when no handler is left is counted and
// closed. A handler that fails closes its window at once, and one that leaves
// its window open is caught after a while, so a failing test cannot hang.
class ModalAnswers : public QObject {
 public:
  using Handler = std::function<void(QWidget*)>;

  explicit ModalAnswers(std::vector<Handler> handlers = {});

  void expect(Handler handler) { handlers_.push_back(std::move(handler)); }

  std::size_t answered() const { return next_; }
  int unexpected() const { return unexpected_; }
  // Every handler answered a window, and no window came without one.
  bool allAnswered() const { return next_ == handlers_.size() && unexpected_ == 0; }

 private:
  void check();
  bool eventFilter(QObject* watched, QEvent* event) override;

  std::vector<Handler> handlers_;
  std::size_t next_ = 0;
  int unexpected_ = 0;
  QTimer poll_;
  QPointer<QWidget> waitingOn_;
  QElapsedTimer waiting_;
};

// Checks that a modal window is a message box with this title, text, icon
// and buttons.
void checkMessage(QWidget* modal, const QString& title, const QString& text, QMessageBox::Icon icon,
                  QMessageBox::StandardButtons buttons);

// Presses a message box's button.
void press(QWidget* modal, QMessageBox::StandardButton button);

// A handler for a message box: checks it, then presses `button`.
ModalAnswers::Handler message(const QString& title, const QString& text, QMessageBox::Icon icon,
                              QMessageBox::StandardButtons buttons,
                              QMessageBox::StandardButton button);

// A handler for a message box with only OK: checks it, then presses OK.
ModalAnswers::Handler information(const QString& title, const QString& text);

}  // namespace sumbreeze::test
