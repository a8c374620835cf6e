// SPDX-License-Identifier: GPL-3.0-or-later
// Answering the modal windows (modal_answers.h), compiled once for every test
// program.
#include "modal_answers.h"

namespace sumbreeze::test {

ModalAnswers::ModalAnswers(std::vector<Handler> handlers) : handlers_(std::move(handlers)) {
  connect(&poll_, &QTimer::timeout, this, &ModalAnswers::check);
  poll_.start(5);
}

void ModalAnswers::check() {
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

bool ModalAnswers::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide) watched->setProperty("answered", false);
  return false;
}

void checkMessage(QWidget* modal, const QString& title, const QString& text, QMessageBox::Icon icon,
                  QMessageBox::StandardButtons buttons) {
  auto* box = qobject_cast<QMessageBox*>(modal);
  QVERIFY2(box, qPrintable(QStringLiteral("a message box, not %1").arg(modal->objectName())));
  QCOMPARE(box->windowTitle(), title);
  QCOMPARE(box->text(), text);
  QCOMPARE(box->icon(), icon);
  QCOMPARE(box->standardButtons(), buttons);
}

void press(QWidget* modal, QMessageBox::StandardButton button) {
  auto* box = qobject_cast<QMessageBox*>(modal);
  QVERIFY(box && box->button(button));
  box->button(button)->click();
}

ModalAnswers::Handler message(const QString& title, const QString& text, QMessageBox::Icon icon,
                              QMessageBox::StandardButtons buttons,
                              QMessageBox::StandardButton button) {
  return [=](QWidget* modal) {
    checkMessage(modal, title, text, icon, buttons);
    if (!QTest::currentTestFailed()) press(modal, button);
  };
}

ModalAnswers::Handler information(const QString& title, const QString& text) {
  return message(title, text, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok);
}

}  // namespace sumbreeze::test
