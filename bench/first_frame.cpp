// SPDX-License-Identifier: GPL-3.0-or-later
// Sumbreeze exactly as the program starts, ending the moment the first frame
// of the main window is on the screen: what bench/first_frame.sh counts.
#include "frame_watch.h"
#include "ui/app.h"
#include "ui/app_test_access.h"
#include "ui/desktop/run.h"

using sumbreeze::ui::AppTestAccess;

int main(int, char* argv[]) {
  return sumbreeze::ui::run(argv[0], [](sumbreeze::ui::App& app) {
    bench::endAtFirstFrame(AppTestAccess::mainWindow(app));
  });
}
