// SPDX-License-Identifier: GPL-3.0-or-later
// The smallest Qt Widgets program that shows a line of text: like
// minimal_qt, but it also pays for loading the system's fonts, as every
// program with text on screen does.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QLabel window(QStringLiteral("7 + 5"));
  window.setWindowTitle(QStringLiteral("Minimal text"));
  window.show();
  return application.exec();
}
