// SPDX-License-Identifier: GPL-3.0-or-later
// Sumbreeze: arithmetic practice, one problem at a time.
#include <QApplication>

#include "ui/app.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // Docks group the windows under the launcher by this class (WM_CLASS, the desktop entry's
  // StartupWMClass) on X11 and by the desktop file name on Wayland.
  QApplication::setApplicationName(QStringLiteral("Sumbreeze"));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.sumbreeze.Sumbreeze"));
  sumbreeze::ui::App app;
  app.start();
  return application.exec();
}
