// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/run.h"

#include <QApplication>

#include "ui/app.h"
#include "ui/font_configuration.h"

namespace sumbreeze::ui {

int run(int& argc, char** argv, const std::function<void(App&)>& started) {
  useUserFontConfiguration();
  QApplication application(argc, argv);
  // Made after the QApplication, so it is destroyed before it, once the event loop has returned
  // and run is leaving.
  App app;
  app.start();
  if (started) started(app);
  return application.exec();
}

}  // namespace sumbreeze::ui
