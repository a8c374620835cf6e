// SPDX-License-Identifier: GPL-3.0-or-later
// The smallest Qt Widgets program that shows a line of text: like
// minimal_qt, but it also pays for loading the system's fonts, as every
// program with text on screen does. With --end-at-first-frame it ends the
// moment its first frame is on the screen (bench/first_frame.sh).
#include <QApplication>
#include <QLabel>
#include <cstring>

#include "frame_watch.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QLabel window(QStringLiteral("7 + 5"));
  window.setWindowTitle(QStringLiteral("Minimal text"));
  window.show();
  if (argc > 1 && std::strcmp(argv[1], "--end-at-first-frame") == 0)
    bench::endAtFirstFrame(&window);
  return application.exec();
}
