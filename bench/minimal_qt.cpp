// SPDX-License-Identifier: GPL-3.0-or-later
// The smallest Qt Widgets program with a window: a yardstick that the
// start-up benchmarks measure Sumbreeze against. With --end-at-first-frame it
// ends the moment its first frame is on the screen (bench/first_frame.sh).
#include <QApplication>
#include <QMainWindow>
#include <cstring>

#include "frame_watch.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Minimal"));
  window.show();
  if (argc > 1 && std::strcmp(argv[1], "--end-at-first-frame") == 0)
    bench::endAtFirstFrame(&window);
  return application.exec();
}
