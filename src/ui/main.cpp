// SPDX-License-Identifier: GPL-3.0-or-later
// Sumbreeze: arithmetic practice, one problem at a time.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "ui/app.h"
#include "ui/desktop.h"

int main(int, char* argv[]) {
  using namespace sumbreeze::ui;
  const Platform platform = choosePlatform(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                                           std::getenv("WAYLAND_DISPLAY"));
  if (platform == Platform::None) {
    std::fputs(kNoDisplayMessage, stderr);
    return 1;
  }
  // The program takes no arguments: Qt sees the program's name alone, and the
  // platform where the program chose it. (Qt's environment variables, the
  // desktop's settings, keep working.)
  static char programName[] = "sumbreeze";
  static char platformOption[] = "-platform";
  static char xcb[] = "xcb";
  static std::vector<char*> arguments{argv[0] ? argv[0] : programName};
  if (platform == Platform::X11) arguments.insert(arguments.end(), {platformOption, xcb});
  static int count = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);

  std::optional<NoDisplayGuard> guard(std::in_place);
  QApplication application(count, arguments.data());
  guard.reset();
  // Docks group the windows under the launcher by this class (WM_CLASS, the
  // desktop entry's StartupWMClass) on X11 and by the desktop file name on
  // Wayland.
  QApplication::setApplicationName(QStringLiteral("Sumbreeze"));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.sumbreeze.Sumbreeze"));

  App app;
  app.start();
  return application.exec();
}
