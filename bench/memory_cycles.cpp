// SPDX-License-Identifier: GPL-3.0-or-later
// Resident memory over long use of the real windows. Each phase runs many
// cycles of one thing a learner does and prints the resident set size
// (VmRSS) after its first cycle and after its last, and the heap that malloc
// holds (arena and mapped bytes) beside the part of it in use:
//   upper-limit dialog  "Set Upper Limit to....." opened, closed by its close box
//   drill dialog        "Drill..." opened, closed by its close box
//   time-limit dialog   "Set Timer Value..." opened, closed by its close box
//   answers             an answer typed and Enter pressed (four right, one wrong)
//   sheets              "Make a Test"; every tenth time the output window is
//                       closed by its close box first
//   save dialog         the output window's "Save As..." opened, its dialog
//                       closed by its close box
// Everything runs from the application's own event loop, one cycle per
// turn of the loop, so that a closed dialog is deleted as in the program.
// Run it under any Qt platform, e.g. QT_QPA_PLATFORM=offscreen or under Xvfb
// with a window manager. Arguments: [dialog cycles] [answers] [sheets]
// [save dialogs] (1000, 5000, 1000, 300).
#include <malloc.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "drill/answer_check.h"
#include "ui/app.h"
#include "ui/app_test_access.h"
#include "ui/desktop/run.h"

using sumbreeze::ui::AppTestAccess;

using namespace sumbreeze;

namespace {

// A figure of /proc/self/status in kB, or -1.
long statusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  }
  return -1;
}

struct Figures {
  long rssKb = 0;
  long heapKb = 0;   // what malloc holds from the system
  long inUseKb = 0;  // what of it is allocated
};

Figures measure() {
  const struct mallinfo2 info = mallinfo2();
  return {statusKb("VmRSS"), long((info.arena + info.hblkhd) / 1024),
          long((info.uordblks + info.hblkhd) / 1024)};
}

QAction* action(QWidget* window, const char* name) {
  auto* found = window->findChild<QAction*>(QString::fromLatin1(name));
  if (!found) {
    std::fprintf(stderr, "no action %s\n", name);
    std::exit(2);
  }
  return found;
}

// Closes the next modal dialog by its close box once it has been painted on
// the screen, as a learner sees it before closing it.
class CloseWhenPainted : public QObject {
 public:
  CloseWhenPainted() {
    connect(&poll_, &QTimer::timeout, this, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible()) return;
      if (!dialog_) {
        dialog_ = modal;
        modal->installEventFilter(this);
        modal->update();
      } else if (painted_) {
        poll_.stop();
        modal->removeEventFilter(this);
        modal->close();
        deleteLater();
      }
    });
    poll_.start(1);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_ = true;
    return false;
  }

 private:
  QTimer poll_;
  QWidget* dialog_ = nullptr;
  bool painted_ = false;
};

void type(QWidget* box, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &press);
  }
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(box, &enter);
}

struct Phase {
  const char* name;
  int cycles;
  std::function<void(int)> cycle;
};

// Runs the phases one cycle per turn of the event loop, then quits.
class Driver : public QObject {
 public:
  explicit Driver(std::vector<Phase> phases) : phases_(std::move(phases)) {}

  void start() {
    std::printf("%-20s %8s %24s %24s %24s\n", "phase", "cycles", "VmRSS kB first -> last",
                "heap kB first -> last", "in use kB first -> last");
    next();
  }

 private:
  void next() {
    QTimer::singleShot(0, this, [this] { step(); });
  }

  void step() {
    if (phase_ == phases_.size()) {
      const Figures end = measure();
      std::printf(
          "at the end: VmRSS %ld kB (%+ld kB since the first cycle of the first phase), "
          "peak %ld kB, heap %ld kB, in use %ld kB\n",
          end.rssKb, end.rssKb - start_.rssKb, statusKb("VmHWM"), end.heapKb, end.inUseKb);
      QCoreApplication::exit(0);
      return;
    }
    const Phase& phase = phases_[phase_];
    if (done_ == 1) {
      first_ = measure();  // after the first cycle, its deletions done
      if (phase_ == 0) start_ = first_;
    }
    if (done_ == phase.cycles) {
      const Figures last = measure();
      std::printf("%-20s %8d %11ld -> %-6ld %+5ld %11ld -> %-6ld %+5ld %11ld -> %-6ld %+5ld\n",
                  phase.name, phase.cycles, first_.rssKb, last.rssKb, last.rssKb - first_.rssKb,
                  first_.heapKb, last.heapKb, last.heapKb - first_.heapKb, first_.inUseKb,
                  last.inUseKb, last.inUseKb - first_.inUseKb);
      std::fflush(stdout);
      ++phase_;
      done_ = 0;
    } else {
      phase.cycle(done_++);
    }
    next();
  }

  std::vector<Phase> phases_;
  std::size_t phase_ = 0;
  int done_ = 0;
  Figures first_;
  Figures start_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const int dialogs = argc > 1 ? std::max(std::atoi(argv[1]), 1) : 1000;
  const int answers = argc > 2 ? std::max(std::atoi(argv[2]), 1) : 5000;
  const int sheets = argc > 3 ? std::max(std::atoi(argv[3]), 1) : 1000;
  const int saveDialogs = argc > 4 ? std::max(std::atoi(argv[4]), 1) : 300;

  EngineRandom random(20261212);
  sumbreeze::ui::setUpProcess();
  ui::App app(&random);
  app.start();
  QWidget* main = AppTestAccess::mainWindow(app);
  // A clock that counts up: no time's-up message interrupts a long run.
  action(main, "mnuClock")->trigger();
  auto* answerBox = main->findChild<QLineEdit*>(QStringLiteral("txtAnswer"));

  auto closeBoxCycle = [main](const char* name) {
    return [main, name](int) {
      new CloseWhenPainted;
      action(main, name)->trigger();
    };
  };
  std::vector<Phase> phases{
      {"upper-limit dialog", dialogs, closeBoxCycle("mnuSetMaxNum")},
      {"drill dialog", dialogs, closeBoxCycle("mnuDrill")},
      {"time-limit dialog", dialogs, closeBoxCycle("mnuSetTimer")},
      {"answers", answers,
       [&app, answerBox](int i) {
         const auto right = TrueAnswer(AppTestAccess::state(app));
         type(answerBox, QString::number(i % 5 == 4 ? right + 1 : right));
       }},
      {"sheets", sheets,
       [&app, main](int i) {
         if (i % 10 == 9 && AppTestAccess::outputWindow(app))
           AppTestAccess::outputWindow(app)->close();
         action(main, "mnuPrint")->trigger();
       }},
      {"save dialog", saveDialogs,
       [&app, main](int) {
         if (!AppTestAccess::outputWindow(app)) action(main, "mnuPrint")->trigger();
         new CloseWhenPainted;
         action(AppTestAccess::outputWindow(app), "mnuSaveAs")->trigger();
       }},
  };
  std::printf("platform %s, %d dialog cycles, %d answers, %d sheets, %d save dialogs\n",
              qPrintable(QGuiApplication::platformName()), dialogs, answers, sheets, saveDialogs);
  Driver driver(std::move(phases));
  QTimer::singleShot(200, &driver, [&driver] { driver.start(); });
  const int status = application.exec();
  std::printf("answers counted: %lld right, %lld wrong\n",
              (long long)AppTestAccess::state(app).score.correct,
              (long long)AppTestAccess::state(app).score.wrong);
  return status;
}
