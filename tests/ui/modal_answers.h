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

  explicit ModalAnswers(std::vector<Handler> handlers = {}) : handlers_(std::move(handlers)) {
    connect(&poll_, &QTimer::timeout, this, &ModalAnswers::check);
    poll_.start(5);
  }

  void expect(Handler handler) { handlers_.push_back(std::move(handler)); }

  std::size_t answered() const { return next_; }
  int unexpected() const { return unexpected_; }
  // Every handler answered a window, and no window came without one.
  bool allAnswered() const { return next_ == handlers_.size() && unexpected_ == 0; }

 private:
  void check() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (modal->property("answered").toBool()) {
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
      if (!modal) return;
      const Handler handler = handlers_[n];  // a copy: the handler may queue more
      try {
        handler(modal);
      } catch (const std::exception& e) {
        // Failed already (a missing control, a draw too many); only the
        // event loop must not see the exception.
        if (!QTest::currentTestFailed()) QTest::qFail(e.what(), __FILE__, __LINE__);
      }
      if (modal && modal->isVisible() && QTest::currentTestFailed()) modal->close();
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

// Checks that a modal window is a message box with this title, text, icon
// and buttons.
inline void checkMessage(QWidget* modal, const QString& title, const QString& text,
                         QMessageBox::Icon icon, QMessageBox::StandardButtons buttons) {
  auto* box = qobject_cast<QMessageBox*>(modal);
  QVERIFY2(box, qPrintable(QStringLiteral("a message box, not %1").arg(modal->objectName())));
  QCOMPARE(box->windowTitle(), title);
  QCOMPARE(box->text(), text);
  QCOMPARE(box->icon(), icon);
  QCOMPARE(box->standardButtons(), buttons);
}

// Presses a message box's button.
inline void press(QWidget* modal, QMessageBox::StandardButton button) {
  auto* box = qobject_cast<QMessageBox*>(modal);
  QVERIFY(box && box->button(button));
  box->button(button)->click();
}

// A handler for a message box: checks it, then presses `button`.
inline ModalAnswers::Handler message(const QString& title, const QString& text,
                                     QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton button) {
  return [=](QWidget* modal) {
    checkMessage(modal, title, text, icon, buttons);
    if (!QTest::currentTestFailed()) press(modal, button);
  };
}

// A handler for a message box with only OK: checks it, then presses OK.
inline ModalAnswers::Handler information(const QString& title, const QString& text) {
  return message(title, text, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok);
}

}  // namespace sumbreeze::test
