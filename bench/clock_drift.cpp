// SPDX-License-Identifier: GPL-3.0-or-later
// How far the score window's clock drifts from real time. Builds the real app,
// chooses "Clock" through its menu action and runs the event loop for N
// seconds (the first argument, 60 when none is given), noting the time of
// every tick and the seconds the clock shows after it. The drift, in
// milliseconds, is the whole seconds the clock counted from the first tick to
// the last against the real time between those ticks: the clock counts ticks
// and never reads the time of day, so every late tick that is not made up
// shows here. Also prints when
// the ticks came.
//
//   bench_clock_drift [seconds]
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ui/app.h"
#include "ui/app_test_access.h"
#include "ui/desktop/run.h"

using sumbreeze::ui::AppTestAccess;

namespace {

QString label(const QWidget& score, const char* name) {
  return score.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

// The clock as it reads, in seconds: minutes x 60 + seconds.
long long shownSeconds(const QWidget& score) {
  return label(score, "lblMinutes").toLongLong() * 60 + label(score, "lblSeconds").toLongLong();
}

QString shownText(const QWidget& score) {
  return label(score, "lblMinutes") + QLatin1Char(':') + label(score, "lblSeconds");
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  long seconds = 60;
  if (argc > 1) {
    seconds = std::strtol(argv[1], nullptr, 10);
    if (seconds <= 0 || seconds > 24 * 3600) {
      std::fprintf(stderr, "usage: %s [seconds, 1 to 86400]\n", argv[0]);
      return 2;
    }
  }

  sumbreeze::ui::setUpProcess();
  sumbreeze::ui::App app;
  app.start();
  QWidget& main = *AppTestAccess::mainWindow(app);
  const QWidget& score = *AppTestAccess::scoreWindow(app);

  struct TickSeen {
    qint64 ns;  // after the clock was chosen
    long long shown;
  };
  QElapsedTimer wall;
  std::vector<TickSeen> ticks;
  ticks.reserve(static_cast<std::size_t>(seconds) + 8);
  // Connected after the app's own slot: runs after each tick has been shown.
  const auto record = [&] { ticks.push_back({wall.nsecsElapsed(), shownSeconds(score)}); };
  QObject::connect(main.findChild<QTimer*>(QStringLiteral("Timer1")), &QTimer::timeout, record);

  main.findChild<QAction*>(QStringLiteral("mnuClock"))->trigger();
  wall.start();
  const QString startText = shownText(score);

  QTimer::singleShot(int(seconds * 1000), Qt::PreciseTimer, &application,
                     [] { QCoreApplication::exit(0); });
  application.exec();

  std::printf("clock chosen at %s, shows %s after %ld s\n", qPrintable(startText),
              qPrintable(shownText(score)), seconds);
  if (ticks.size() < 2) {
    std::printf("fewer than two ticks: no drift to measure\n");
    return 1;
  }
  const TickSeen& first = ticks.front();
  const TickSeen& last = ticks.back();
  const long long counted = last.shown - first.shown;
  // Positive: the clock runs ahead of real time; negative: behind it.
  const double drift = double(counted * 1'000'000'000 - (last.ns - first.ns)) / 1e6;
  const double span = double(last.ns - first.ns) / 1e9;
  std::printf(
      "drift: %+.3f ms, %+.1f ms an hour (the %lld whole seconds shown from the first "
      "tick to the last against the real time between them; + ahead, - behind)\n",
      drift, drift / span * 3600, counted);
  qint64 shortest = ticks[1].ns - ticks[0].ns;
  qint64 longest = shortest;
  for (std::size_t i = 2; i < ticks.size(); ++i) {
    const qint64 gap = ticks[i].ns - ticks[i - 1].ns;
    shortest = std::min(shortest, gap);
    longest = std::max(longest, gap);
  }
  std::printf("ticks: %zu, the first %.1f ms after the choice\n", ticks.size(),
              double(first.ns) / 1e6);
  std::printf("gap between ticks: mean %.3f ms, shortest %.3f ms, longest %.3f ms\n",
              double(last.ns - first.ns) / double(ticks.size() - 1) / 1e6, double(shortest) / 1e6,
              double(longest) / 1e6);
  return 0;
}
