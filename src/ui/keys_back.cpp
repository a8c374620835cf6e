// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/keys_back.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace sumbreeze::ui {
namespace {

// Milliseconds after the closing at which the keys are asked for again.
constexpr int kLaterTries[] = {50, 150, 400, 1000};

// Asks for the keys once more.
void askAgain(QWidget* window) {
  // The window has the keys already, but the windows' own bookkeeping missed
  // it (the change came while a popup of the closed dialog was still open):
  // it is told.
  if (QGuiApplication::focusWindow() == window->windowHandle()) {
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(window);
    QT_WARNING_POP
    return;
  }
  window->activateWindow();
}

bool anotherWindowHasTheKeys(const QWidget* window) {
  const QWidget* modal = QApplication::activeModalWidget();
  return (modal && modal != window) || QApplication::activePopupWidget();
}

}  // namespace

void giveKeysTo(QWidget* window) {
  window->activateWindow();
  const QPointer<QWidget> wanted(window);
  QTimer::singleShot(0, window, [wanted] {
    if (!wanted->isActiveWindow() && !anotherWindowHasTheKeys(wanted)) wanted->activateWindow();
  });
  for (int after : kLaterTries) {
    QTimer::singleShot(after, window, [wanted] {
      if (!QApplication::activeWindow() && !anotherWindowHasTheKeys(wanted) &&
          wanted->isVisible()) {
        askAgain(wanted);
      }
    });
  }
}

}  // namespace sumbreeze::ui
