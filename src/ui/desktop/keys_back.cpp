// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/keys_back.h"

#include <QGuiApplication>
#include <QWidget>

namespace sumbreeze::ui {

void giveKeysBack(QWidget* window) {
  // activateWindow is not called at all while the application is inactive, hidden or suspended.
  if (QGuiApplication::applicationState() != Qt::ApplicationActive) return;
  window->activateWindow();
}

}  // namespace sumbreeze::ui
