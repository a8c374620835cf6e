// SPDX-License-Identifier: GPL-3.0-or-later
// How far the score window's clock drifts from real time. Builds the real app,
// chooses "Clock" through its menu action, runs the event loop for N seconds
// (the first argument, 60 when none is given) and prints the time the clock
// shows against the wall-clock time that passed. Also prints when the ticks
// came: the clock counts ticks and never reads the time of day, so every
// late tick shows as lost time.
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
#include "ui/main_window.h"
#include "ui/score_window.h"

namespace {

// The clock as it reads, in seconds: minutes x 60 + seconds.
long long shownSeconds(const sumbreeze::ui::ScoreWindow& score) {
  return score.lblMinutes->text().toLongLong() * 60 + score.lblSeconds->text().toLongLong();
}

QString shownText(const sumbreeze::ui::ScoreWindow& score) {
  return score.lblMinutes->text() + QLatin1Char(':') + score.lblSeconds->text();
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

  sumbreeze::ui::App app;
  app.start();
  sumbreeze::ui::MainWindow& main = *app.mainWindow();
  const sumbreeze::ui::ScoreWindow& score = *app.scoreWindow();

  QElapsedTimer wall;
  std::vector<qint64> tickTimes;  // ns after the clock was chosen
  tickTimes.reserve(static_cast<std::size_t>(seconds) + 8);
  // Connected after the app's own slot: runs after each tick has been shown.
  QObject::connect(main.Timer1, &QTimer::timeout,
                   [&] { tickTimes.push_back(wall.nsecsElapsed()); });

  main.findChild<QAction*>(QStringLiteral("mnuClock"))->trigger();
  wall.start();
  const QString startText = shownText(score);
  const long long start = shownSeconds(score);

  QTimer::singleShot(int(seconds * 1000), Qt::PreciseTimer, &application,
                     [] { QCoreApplication::exit(0); });
  application.exec();
  const double elapsed = double(wall.nsecsElapsed()) / 1e9;
  const long long counted = shownSeconds(score) - start;

  std::printf("clock chosen at %s, shows %s after the run\n", qPrintable(startText),
              qPrintable(shownText(score)));
  std::printf("shown seconds:   %lld\n", counted);
  std::printf("elapsed seconds: %.3f (wall clock)\n", elapsed);
  std::printf("shown - elapsed: %+.3f s\n", double(counted) - elapsed);
  if (tickTimes.size() >= 2) {
    qint64 shortest = tickTimes[1] - tickTimes[0];
    qint64 longest = shortest;
    for (std::size_t i = 2; i < tickTimes.size(); ++i) {
      const qint64 gap = tickTimes[i] - tickTimes[i - 1];
      shortest = std::min(shortest, gap);
      longest = std::max(longest, gap);
    }
    const auto n = static_cast<qint64>(tickTimes.size());
    // How late the last tick came against an exact second after the first.
    const double lag = double(tickTimes.back() - tickTimes.front() - (n - 1) * 1'000'000'000) / 1e6;
    std::printf("ticks: %lld, first %.1f ms after the choice\n", static_cast<long long>(n),
                double(tickTimes.front()) / 1e6);
    std::printf("gap between ticks: mean %.3f ms, shortest %.3f ms, longest %.3f ms\n",
                double(tickTimes.back() - tickTimes.front()) / double(n - 1) / 1e6,
                double(shortest) / 1e6, double(longest) / 1e6);
    std::printf("last tick against whole seconds after the first: %+.3f ms\n", lag);
  }
  return 0;
}
