// SPDX-License-Identifier: GPL-3.0-or-later
// The signals that ask the program to end (logout, a closed terminal,
// Ctrl+C) end it as Quit does: every window hidden at once, the event loops
// left, the process alive to finish a save. Their handling goes back to what
// it was when the handler goes.
#include "ui/desktop/end_signals.h"

#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>

#include "controls.h"
#include "drill/random_source.h"
#include "ui/app.h"

using namespace sumbreeze;
using namespace sumbreeze::test;

class EndSignalsTest : public QObject {
  Q_OBJECT

 private slots:
  void endsAsQuit_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
  }
  void endsAsQuit() {
    QFETCH(int, signal);
    EngineRandom random(3);
    auto app = startApp(random);
    choose(mainWindow(*app), "mnuPrint");  // the output window on the screen too
    ui::EndSignals ending;
    connect(&ending, &ui::EndSignals::received, app.get(), &ui::App::end);
    ending.install();
    QCOMPARE(::kill(::getpid(), signal), 0);
    QTRY_VERIFY(app->ended());
    for (QWidget* window : QApplication::topLevelWidgets()) {
      QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }
  }

  void handlingGivenBack() {
    struct sigaction before = {}, made = {}, during = {}, after = {};
    sigaction(SIGTERM, nullptr, &before);
    {
      ui::EndSignals ending;
      sigaction(SIGTERM, nullptr, &made);
      ending.install();
      sigaction(SIGTERM, nullptr, &during);
    }
    sigaction(SIGTERM, nullptr, &after);
    QVERIFY(made.sa_handler == before.sa_handler);  // only install() handles them
    QVERIFY(during.sa_handler != before.sa_handler);
    QVERIFY(after.sa_handler == before.sa_handler);
  }
};

QTEST_MAIN(EndSignalsTest)
#include "end_signals_test.moc"
