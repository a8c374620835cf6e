// SPDX-License-Identifier: GPL-3.0-or-later
// The program under window managers that misbehave (tests/desktop/tiny_wm.c
// on a virtual X display of its own): one that never answers the request for
// a window's frame though it names it as supported, one that answers two
// seconds late, one that does not name it, one that goes away, and one that
// another takes the place of while the program runs. Every window still
// opens, a signal during the wait for an answer ends the program without a
// window left on the screen, and the keys typed during a wait reach the
// answer box in their order. A wait that never ends is caught by a watchdog,
// which names the case and fails the program.
#include <signal.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <memory>

#include "controls.h"
#include "drill/random_source.h"
#include "modal_answers.h"
#include "ui/app.h"
#include "ui/app_test_access.h"
#include "ui/desktop/end_signals.h"

using sumbreeze::ui::AppTestAccess;

using namespace sumbreeze;
using namespace sumbreeze::test;
using sumbreeze::ui::App;

namespace {

// How each tiny window manager treats the frame request.
QStringList argumentsFor(const QString& manager) {
  if (manager == QLatin1String("never")) return {"--answer", "never"};
  if (manager == QLatin1String("late")) return {"--answer", "late", "--delay", "2000"};
  if (manager == QLatin1String("unlisted")) return {"--unlisted"};
  return {"--answer", "now"};
}

xcb_connection_t* connection() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The keycode that types `digit` on the X server's keyboard.
xcb_keycode_t keycodeOf(char digit) {
  xcb_connection_t* x = connection();
  const xcb_setup_t* setup = xcb_get_setup(x);
  const int count = setup->max_keycode - setup->min_keycode + 1;
  auto* mapping = xcb_get_keyboard_mapping_reply(
      x, xcb_get_keyboard_mapping(x, setup->min_keycode, count), nullptr);
  xcb_keycode_t found = 0;
  if (mapping) {
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping);
    for (int i = 0; i < count && !found; ++i) {
      if (symbols[i * mapping->keysyms_per_keycode] == xcb_keysym_t(digit)) {
        found = xcb_keycode_t(setup->min_keycode + i);
      }
    }
    free(mapping);
  }
  return found;
}

// Sends `digits` to the X window that has the keys, as key presses and
// releases from the X server: Qt takes them as typed input, which a wait
// holds back.
void typeOnX(const char* digits) {
  xcb_connection_t* x = connection();
  auto* focus = xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr);
  QVERIFY(focus);
  const xcb_window_t target = focus->focus;
  free(focus);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  for (const char* digit = digits; *digit; ++digit) {
    for (const uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
      xcb_key_press_event_t key{};
      key.response_type = type;
      key.detail = keycodeOf(*digit);
      key.time = XCB_CURRENT_TIME;
      key.root = root;
      key.event = target;
      key.same_screen = 1;
      xcb_send_event(x, 1, target, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE,
                     reinterpret_cast<const char*>(&key));
    }
  }
  xcb_flush(x);
}

// After the app ended, Qt's event loops are left as soon as they start,
// until the application's own loop runs again: it runs, and is left.
void leaveTheEnd() {
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

// Fails the program when `what` has not finished within a minute: the
// waits this file tests used to last for ever.
class Watchdog {
 public:
  explicit Watchdog(const char* what) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [what] { qFatal("never finished: %s", what); });
    timer_.start(60'000);
  }

 private:
  QTimer timer_;
};

// The dialogs and the window a command opens, by the menu item and the
// window's accessor.
struct Opened {
  const char* item;
  QWidget* (*window)(const App&);
};
const Opened kOpened[] = {
    {"mnuSetMaxNum", [](const App& app) -> QWidget* { return upperLimitDialog(app); }},
    {"mnuDrill", [](const App& app) -> QWidget* { return drillDialog(app); }},
    {"mnuSetTimer", [](const App& app) -> QWidget* { return timeLimitDialog(app); }},
};

}  // namespace

class WindowManagerWaitsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X display");
    QVERIFY2(!qEnvironmentVariableIsEmpty("TINY_WM"), "TINY_WM names the tiny window manager");
  }

  void cleanup() { stopManager(); }

  // At start both windows are shown, the score window and then the main
  // window, whatever the window manager does.
  void startShowsTheWindows_data() { managers(); }
  void startShowsTheWindows() {
    QFETCH(QString, manager);
    startManager(manager);
    EngineRandom random(1);
    App app(&random);
    {
      Watchdog watch("the start");
      app.start();
    }
    QVERIFY(AppTestAccess::mainWindow(app)->isVisible());
    QVERIFY(AppTestAccess::scoreWindow(app)->isVisible());
  }

  // A signal while the start waits for the window manager ends the
  // program: no window is shown then or after.
  void signalDuringTheStartWait_data() {
    QTest::addColumn<QString>("manager");
    QTest::newRow("never answers") << "never";
    QTest::newRow("answers late") << "late";
  }
  void signalDuringTheStartWait() {
    QFETCH(QString, manager);
    startManager(manager);
    EngineRandom random(2);
    ui::EndSignals ending;
    App app(&random);
    connect(&ending, &ui::EndSignals::received, &app, &App::end);
    ending.install();
    // The first timer to fire after the start begins fires during its wait.
    QTimer::singleShot(0, [] { ::kill(::getpid(), SIGTERM); });
    {
      Watchdog watch("the start after a signal");
      app.start();
    }
    QVERIFY(app.ended());
    leaveTheEnd();
    QVERIFY(!AppTestAccess::mainWindow(app)->isVisible());
    QVERIFY(!AppTestAccess::scoreWindow(app)->isVisible());
  }

  // A signal while a dialog waits to be placed ends the program: the
  // dialog is never shown, and the command returns.
  void signalDuringADialogWait() {
    startManager("now");
    EngineRandom random(3);
    ui::EndSignals ending;
    App app(&random);
    connect(&ending, &ui::EndSignals::received, &app, &App::end);
    ending.install();
    app.start();
    // A window manager that never answers takes the place of the first.
    startManager("never", true);
    QTimer::singleShot(0, [] { ::kill(::getpid(), SIGTERM); });
    {
      Watchdog watch("the upper-limit command after a signal");
      choose(AppTestAccess::mainWindow(app), "mnuSetMaxNum");
    }
    QVERIFY(app.ended());
    leaveTheEnd();
    QVERIFY(!upperLimitDialog(app) || !upperLimitDialog(app)->isVisible());
  }

  // The digits typed while a dialog waits for the window manager reach the
  // answer box, in their order, before the dialog takes the keys.
  void keysDuringADialogWait_data() {
    QTest::addColumn<QString>("manager");
    QTest::newRow("never answers") << "never";
    QTest::newRow("answers late") << "late";
  }
  void keysDuringADialogWait() {
    QFETCH(QString, manager);
    startManager("now");
    EngineRandom random(4);
    App app(&random);
    app.start();
    auto* answer = child<QLineEdit>(AppTestAccess::mainWindow(app), "txtAnswer");
    QTRY_VERIFY(answer->hasFocus());
    startManager(manager, true);
    QTimer::singleShot(0, [] { typeOnX("123"); });
    ModalAnswers answers({[&](QWidget* modal) {
      QCOMPARE(answer->text(), QStringLiteral("123"));
      qobject_cast<QDialog*>(modal)->reject();
    }});
    {
      Watchdog watch("the time-limit command with keys typed");
      choose(AppTestAccess::mainWindow(app), "mnuSetTimer");
    }
    QVERIFY(answers.allAnswered());
  }

  // After the window manager goes away, or another takes its place, every
  // dialog and the output window still open.
  void windowsAfterTheWindowManagerChanged_data() {
    QTest::addColumn<QString>("next");
    QTest::newRow("gone") << "";
    QTest::newRow("replaced by one that does not tell frames") << "unlisted";
    QTest::newRow("replaced by one that never answers") << "never";
    QTest::newRow("replaced by one that answers late") << "late";
    QTest::newRow("replaced by one that answers") << "now";
  }
  void windowsAfterTheWindowManagerChanged() {
    QFETCH(QString, next);
    startManager("now");
    EngineRandom random(5);
    App app(&random);
    app.start();
    if (next.isEmpty()) {
      stopManager();
    } else {
      startManager(next, true);
    }
    for (const Opened& opened : kOpened) {
      bool shown = false;
      ModalAnswers answers({[&](QWidget* modal) {
        shown = modal == opened.window(app) && modal->isVisible();
        qobject_cast<QDialog*>(modal)->reject();
      }});
      Watchdog watch(opened.item);
      choose(AppTestAccess::mainWindow(app), opened.item);
      QVERIFY2(shown, opened.item);
    }
    {
      Watchdog watch("Make a Test");
      choose(AppTestAccess::mainWindow(app), "mnuPrint");
    }
    QTRY_VERIFY(outputWindow(app) && outputWindow(app)->isVisible());
  }

 private:
  static void managers() {
    QTest::addColumn<QString>("manager");
    QTest::newRow("never answers") << "never";
    QTest::newRow("answers late") << "late";
    QTest::newRow("does not tell frames") << "unlisted";
    QTest::newRow("answers at once") << "now";
    QTest::newRow("none") << "";
  }

  // Starts a tiny window manager of this kind (none for ""), in the place
  // of the one running, or after it has ended; returns once it manages the
  // screen.
  void startManager(const QString& kind, bool replacing = false) {
    if (!replacing) stopManager();
    if (kind.isEmpty()) return;
    auto next = std::make_unique<QProcess>();
    next->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments = argumentsFor(kind);
    if (replacing) arguments << "--replace";
    next->start(qEnvironmentVariable("TINY_WM"), arguments);
    QVERIFY(next->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(next->canReadLine() || next->state() == QProcess::NotRunning, 10'000);
    QCOMPARE(next->readLine().trimmed(), QByteArray("ready"));
    if (manager_) {
      // The one replaced ends by itself.
      QTRY_VERIFY_WITH_TIMEOUT(manager_->state() == QProcess::NotRunning, 10'000);
    }
    manager_ = std::move(next);
  }

  // Ends the window manager running (by SIGTERM, as a killed one ends).
  void stopManager() {
    if (!manager_) return;
    manager_->terminate();
    manager_->waitForFinished(10'000);
    manager_.reset();
  }

  std::unique_ptr<QProcess> manager_;
};

QTEST_MAIN(WindowManagerWaitsTest)
#include "window_manager_waits_test.moc"
