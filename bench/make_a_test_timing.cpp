// SPDX-License-Identifier: GPL-3.0-or-later
// "Make a Test", timed two ways, each as the median of many runs:
//   core    building the sheet's text alone (100 problems and their text);
//   window  from choosing the command until the output window's frame with
//           the new text is on the screen (painted, flushed and, on X, drawn
//           by the server): once with the window created afresh (as after
//           the learner closed it) and once with the window open.
// Run it under any Qt platform, e.g. QT_QPA_PLATFORM=offscreen or under Xvfb
// with a window manager. Arguments: [core runs] [window runs].
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "drill/lifecycle.h"
#include "frame_watch.h"
#include "testsheet/sheet_text.h"
#include "ui/app.h"
#include "ui/app_test_access.h"
#include "ui/desktop/run.h"

using sumbreeze::ui::AppTestAccess;

using namespace sumbreeze;
using Clock = std::chrono::steady_clock;

namespace {

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void report(const char* what, const std::vector<double>& values) {
  std::printf("%-46s median %9.1f us   min %9.1f us   max %9.1f us   (%zu runs)\n", what,
              median(values), *std::min_element(values.begin(), values.end()),
              *std::max_element(values.begin(), values.end()), values.size());
}

// Notes when a frame of the output window in which the text box painted is on
// the screen (painted, flushed and drawn), once armed.
class OnScreen {
 public:
  void watch(QWidget* window) {
    if (window == watched_) return;
    watched_ = window;
    auto* text = window->findChild<QPlainTextEdit*>(QStringLiteral("txtText"));
    new bench::FrameWatch(window, text->viewport(), [this] {
      if (!shown_) shown_ = Clock::now();
    });
  }
  void arm() { shown_.reset(); }
  std::optional<Clock::time_point> shown() const { return shown_; }

 private:
  QPointer<QWidget> watched_;
  std::optional<Clock::time_point> shown_;
};

// Lets the event loop run until the frame is on the screen, or gives up.
bool waitForFrame(const OnScreen& watch) {
  QElapsedTimer limit;
  limit.start();
  while (!watch.shown() && limit.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return watch.shown().has_value();
}

void benchCore(int runs) {
  DrillState state;
  EngineRandom random(20261212);
  StartUp(state, random);
  std::vector<double> times;
  times.reserve(runs);
  std::size_t bytes = 0;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    const std::string sheet = SheetText(state, random);
    times.push_back(micros(Clock::now() - start));
    bytes += sheet.size();
  }
  report("core: sheet text (mixed, limit 12)", times);
  std::printf("  (%.1f characters a sheet on average)\n", double(bytes) / runs);
}

void benchWindow(int runs) {
  EngineRandom random(7);
  sumbreeze::ui::setUpProcess();
  ui::App app(&random);
  app.start();
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  QAction* makeTest =
      AppTestAccess::mainWindow(app)->findChild<QAction*>(QStringLiteral("mnuPrint"));
  OnScreen watch;

  std::vector<double> freshReturned, freshShown, openReturned, openShown;
  for (int i = 0; i < runs; ++i) {
    // Afresh: the learner has closed the window.
    if (QPointer<QWidget> old = AppTestAccess::outputWindow(app); old && old->isVisible()) {
      old->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
    }
    watch.arm();
    auto start = Clock::now();
    makeTest->trigger();
    freshReturned.push_back(micros(Clock::now() - start));
    watch.watch(AppTestAccess::outputWindow(app));
    if (!waitForFrame(watch)) {
      std::printf("the new sheet never reached the screen\n");
      return;
    }
    freshShown.push_back(micros(*watch.shown() - start));

    // Open: a new sheet into the window on the screen.
    for (int j = 0; j < 5; ++j) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    watch.arm();
    start = Clock::now();
    makeTest->trigger();
    openReturned.push_back(micros(Clock::now() - start));
    if (!waitForFrame(watch)) {
      std::printf("the next sheet never reached the screen\n");
      return;
    }
    openShown.push_back(micros(*watch.shown() - start));
  }
  std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
  report("window created afresh: command done", freshReturned);
  report("window created afresh: frame on the screen", freshShown);
  report("window already open: command done", openReturned);
  report("window already open: frame on the screen", openShown);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const int coreRuns = argc > 1 ? std::atoi(argv[1]) : 20000;
  const int windowRuns = argc > 2 ? std::atoi(argv[2]) : 200;
  benchCore(std::max(coreRuns, 1));
  benchWindow(std::max(windowRuns, 1));
  return 0;
}
