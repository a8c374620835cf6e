// SPDX-License-Identifier: GPL-3.0-or-later
// The smallest Qt Widgets program with a window: the yardstick that the
// start-up benchmark measures Sumbreeze against.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Minimal"));
  window.show();
  return application.exec();
}
