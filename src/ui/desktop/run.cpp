// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/run.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "ui/app.h"
#include "ui/desktop/end_signals.h"
#include "ui/desktop/font_configuration.h"
#include "ui/desktop/platform.h"
#include "ui/menus.h"
#include "ui/score_window.h"
#include "ui/style.h"

namespace sumbreeze::ui {

void setUpProcess() {
  keepNothingBetweenRuns();
  installMenuStyle();
  installScoreWindowAccessible();
}

int run(const char* programName, const std::function<void(App&)>& started) {
  const Platform platform = choosePlatform(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                                           std::getenv("WAYLAND_DISPLAY"));
  if (platform == Platform::None) {
    std::fputs(kNoDisplayMessage, stderr);
    return 1;
  }
  usePlatform(platform);
  // Qt sees the program's name alone: no option of its own is read from a
  // command line. (Qt's environment variables, the desktop's settings, keep
  // working.) Qt keeps the arguments for the application's lifetime.
  static char defaultName[] = "sumbreeze";
  static char* arguments[] = {programName ? const_cast<char*>(programName) : defaultName, nullptr};
  static int count = 1;

  useUserFontConfiguration();
  std::optional<NoDisplayGuard> guard(std::in_place);
  QApplication application(count, arguments);
  guard.reset();
  // Docks group the windows under the launcher by this class (WM_CLASS, the
  // desktop entry's StartupWMClass) on X11 and by the desktop file name on
  // Wayland.
  QApplication::setApplicationName(QStringLiteral("Sumbreeze"));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.sumbreeze.Sumbreeze"));

  setUpProcess();
  // Logout, a closed terminal and Ctrl+C end the program as Quit does. Made
  // before the app and gone after it, so that a second signal while the app
  // waits for a save cannot end the process part-way.
  EndSignals endSignals;
  App app;
  QObject::connect(&endSignals, &EndSignals::received, &app, &App::end);
  endSignals.install();
  app.start();
  // A signal during the start (while the window manager was waited for)
  // ended the program before its event loop ran: there is no loop to leave.
  if (app.ended()) return 0;
  if (started) started(app);
  return application.exec();
}

}  // namespace sumbreeze::ui
