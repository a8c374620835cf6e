// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a picture of every window of the program, as a learner sees it, into
// a folder: screenshots <folder>. The pictures show the windows' insides
// (menu bar included, the window manager's frame not). Run it on any
// platform, for example QT_QPA_PLATFORM=offscreen, or with QT_SCALE_FACTOR=2
// to look at the windows at twice the size.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>

#include "drill/random_source.h"
#include "ui/app.h"
#include "ui/app_test_access.h"
#include "ui/desktop/run.h"

using sumbreeze::ui::AppTestAccess;

namespace {

QDir folder;

void save(QWidget* window, const char* name) {
  QApplication::processEvents();
  window->grab().save(folder.filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

// A menu item of the drill window, by its name.
QAction* item(QWidget* window, const char* name) {
  return window->findChild<QAction*>(QString::fromLatin1(name));
}

// Chooses a menu item that opens a modal window, saves a picture of that
// window and closes it with its close box.
void saveModal(QAction* item, const char* name) {
  QTimer::singleShot(100, [name] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      save(modal, name);
      modal->close();
    }
  });
  item->trigger();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  folder.setPath(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) return 1;

  sumbreeze::EngineRandom random(2026);
  sumbreeze::ui::setUpProcess();
  sumbreeze::ui::App app(&random);
  app.start();
  QWidget* main = AppTestAccess::mainWindow(app);
  QTimer::singleShot(300, [&] {
    save(main, "main-vertical");
    save(AppTestAccess::scoreWindow(app), "score");
    saveModal(item(main, "mnuSetMaxNum"), "upper-limit-dialog");
    saveModal(item(main, "mnuDrill"), "drill-dialog");
    saveModal(item(main, "mnuSetTimer"), "time-limit-dialog");
    saveModal(item(main, "mnuAbout"), "about");
    item(main, "mnuEquation")->trigger();
    save(main, "main-equation");
    item(main, "mnuVertical")->trigger();
    item(main, "mnuPrint")->trigger();
    save(AppTestAccess::outputWindow(app), "test-sheet");
    app.end();
  });
  return application.exec();
}
