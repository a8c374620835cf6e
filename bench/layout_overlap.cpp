// SPDX-License-Identifier: GPL-3.0-or-later
// Where the drill window and the score window stand at start and after each
// layout command (Vertical, Equation, Vertical again), on the screen the
// platform gives (run it with Qt's offscreen platform and a screen
// configuration, at any QT_SCALE_FACTOR; bench/layout_overlap.sh runs the
// usual screens and scales): for each step the two outer rectangles, the
// part of the score window the drill window covers, and whether both stand
// wholly on the screen's available area. With a folder, it also saves a
// picture of the screen for each step (the frames drawn grey, the drill
// window above the score window), to look at.
//
// Usage: bench_layout_overlap [folder]
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <cstdio>

#include "drill/random_source.h"
#include "ui/app.h"
#include "ui/app_test_access.h"
#include "ui/desktop/run.h"

using sumbreeze::ui::AppTestAccess;

namespace {

QString describe(const QRect& r) {
  return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

void drawWindow(QPainter& painter, QWidget* window, const QRect& screen) {
  const QRect outer = window->frameGeometry().translated(-screen.topLeft());
  painter.fillRect(outer, QColor(160, 160, 160));
  painter.setPen(Qt::black);
  painter.drawRect(outer.adjusted(0, 0, -1, -1));
  painter.drawPixmap(window->geometry().topLeft() - screen.topLeft(), window->grab());
}

// One step: its line of figures, and its picture where a folder is given.
void report(const char* step, QWidget* main, QWidget* score, const QDir* folder) {
  QApplication::processEvents();
  const QScreen* screen = main->screen();
  const QRect area = screen->availableGeometry();
  const QRect m = main->frameGeometry();
  const QRect s = score->frameGeometry();
  const QRect covered = m.intersected(s);
  const bool whole = area.contains(m) && area.contains(s);
  std::printf("%-22s main %-18s score %-18s covered %4dx%-4d (%5.1f%% of the score window) %s\n",
              step, qPrintable(describe(m)), qPrintable(describe(s)),
              covered.isEmpty() ? 0 : covered.width(), covered.isEmpty() ? 0 : covered.height(),
              covered.isEmpty()
                  ? 0.0
                  : 100.0 * covered.width() * covered.height() / (double(s.width()) * s.height()),
              whole ? "both on the screen" : "NOT both on the screen");
  if (!folder) return;
  const QRect whole_screen = screen->geometry();
  QImage picture(whole_screen.size(), QImage::Format_RGB32);
  picture.fill(QColor(40, 70, 100));
  QPainter painter(&picture);
  drawWindow(painter, score, whole_screen);
  drawWindow(painter, main, whole_screen);
  painter.end();
  picture.save(folder->filePath(QString::fromLatin1(step) + QStringLiteral(".png")));
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QDir folder;
  const bool pictures = argc > 1;
  if (pictures) {
    folder.setPath(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) return 1;
  }
  sumbreeze::EngineRandom random(2026);
  sumbreeze::ui::setUpProcess();
  sumbreeze::ui::App app(&random);
  app.start();
  QWidget* main = AppTestAccess::mainWindow(app);
  QWidget* score = AppTestAccess::scoreWindow(app);
  const QDir* into = pictures ? &folder : nullptr;
  report("start", main, score, into);
  const struct {
    const char* item;
    const char* step;
  } steps[] = {{"mnuVertical", "Vertical"},
               {"mnuEquation", "Equation"},
               {"mnuVertical", "Vertical-after-Equation"}};
  for (const auto& step : steps) {
    main->findChild<QAction*>(QString::fromLatin1(step.item))->trigger();
    report(step.step, main, score, into);
  }
  return 0;
}
