// SPDX-License-Identifier: GPL-3.0-or-later
// Sumbreeze: arithmetic practice, one problem at a time.
#include <QApplication>

#include "ui/app.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  sumbreeze::ui::App app;
  app.start();
  return application.exec();
}
