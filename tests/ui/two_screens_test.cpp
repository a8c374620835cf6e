// SPDX-License-Identifier: GPL-3.0-or-later
// Two screens side by side, a laptop (the primary screen) and a projector to
// its right: the program starts on the primary screen, and once the main
// window has been dragged to the projector, every place the program gives a
// window is on the projector: the layout places, the dialogs and the output
// window. CTest runs it on Qt's offscreen platform with two screens
// (TwoScreensTest_side_by_side); on one screen it is skipped.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>

#include "controls.h"
#include "declared.h"
#include "drill/random_source.h"
#include "modal_answers.h"
#include "places.h"
#include "ui/app.h"

using namespace sumbreeze;
using namespace sumbreeze::test;
using declared::px;
using sumbreeze::ui::App;

namespace {

// `window`'s outer frame stands at `place` on `screen`, moved the least
// distance that puts it wholly on the screen's available area (the
// Equation strip is a pixel too wide for the projector at its place).
void verifyOn(const QWidget* window, const QScreen* screen, QPoint place, const char* what) {
  const QRect outer = window->frameGeometry();
  const QRect area = screen->availableGeometry();
  place = {std::clamp(place.x(), area.left(), area.right() + 1 - outer.width()),
           std::clamp(place.y(), area.top(), area.bottom() + 1 - outer.height())};
  QVERIFY2(outer.topLeft() == place, qPrintable(QStringLiteral("%1 is %2, not at %3,%4")
                                                    .arg(QLatin1String(what), describe(outer))
                                                    .arg(place.x())
                                                    .arg(place.y())));
  QVERIFY2(screen->availableGeometry().contains(outer), what);
  QCOMPARE(window->screen(), screen);
}

}  // namespace

class TwoScreensTest : public QObject {
  Q_OBJECT

  EngineRandom random_{37};
  std::unique_ptr<App> app_;
  QMainWindow* main_ = nullptr;
  QScreen* laptop_ = nullptr;
  QScreen* projector_ = nullptr;

  // The teacher drags the main window onto the projector.
  void dragToProjector() {
    main_->move(projector_->geometry().topLeft() + QPoint(150, 100));
    QTRY_COMPARE(main_->screen(), projector_);
  }

 private slots:
  void initTestCase() {
    if (QGuiApplication::screens().size() < 2) QSKIP("needs two screens");
    laptop_ = QGuiApplication::primaryScreen();
    for (QScreen* screen : QGuiApplication::screens()) {
      if (screen != laptop_) projector_ = screen;
    }
    QCOMPARE_GT(projector_->geometry().left(), laptop_->geometry().right());
  }
  void init() {
    app_ = startApp(random_);
    main_ = mainWindow(*app_);
    QVERIFY(QTest::qWaitForWindowExposed(main_));
  }
  void cleanup() { app_.reset(); }

  // At the start, both windows on the primary screen: the main window
  // centred, the score window against its right edge.
  void startOnThePrimaryScreen() {
    QWidget* score = scoreWindow(*app_);
    QVERIFY(QTest::qWaitForWindowExposed(score));
    verifyOn(main_, laptop_, centredIn(laptop_->geometry(), main_->frameGeometry().size()),
             "main window");
    const QRect outer = main_->frameGeometry();
    verifyOn(score, laptop_, outer.topLeft() + QPoint(outer.width(), 0), "score window");
  }

  // A layout command keeps the main window on the projector, at the layout's
  // place there.
  void layoutsOnTheProjector_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("layout");
    QTest::newRow("Equation") << "mnuEquation" << QString(declared::kEquation);
    QTest::newRow("Vertical") << "mnuVertical" << QString(declared::kVertical);
  }
  void layoutsOnTheProjector() {
    QFETCH(QString, command);
    QFETCH(QString, layout);
    dragToProjector();
    choose(main_, qPrintable(command));
    const QPoint place =
        projector_->geometry().topLeft() + px(declared::place(layout.toStdString()).topLeft());
    verifyOn(main_, projector_, place, qPrintable(layout));
  }

  // The dialogs open on the projector: the range dialogs at their places
  // there, the time-limit dialog centred on it.
  void dialogsOnTheProjector_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("upper limit") << "mnuSetMaxNum"
                                 << "frmSetMaxNum";
    QTest::newRow("drill number") << "mnuDrill"
                                  << "frmDrill";
    QTest::newRow("time limit") << "mnuSetTimer"
                                << "frmSetTimer";
  }
  void dialogsOnTheProjector() {
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    dragToProjector();
    const QByteArray name = dialog.toLatin1();
    ModalAnswers answers({[&](QWidget* modal) {
      QDialog* d = dialogNamed(modal, name.constData());
      QVERIFY(QTest::qWaitForWindowExposed(d));
      const QPoint place = name == "frmSetTimer"
                               ? centredIn(projector_->geometry(), d->frameGeometry().size())
                               : projector_->geometry().topLeft() +
                                     px(declared::place(name.toStdString()).topLeft());
      verifyOn(d, projector_, place, name.constData());
      d->close();
    }});
    choose(main_, qPrintable(command));
    QVERIFY(answers.allAnswered());
  }

  // "Make a Test" shows the output window at the projector's left edge,
  // centred down it.
  void outputWindowOnTheProjector() {
    dragToProjector();
    choose(main_, "mnuPrint");
    QMainWindow* output = outputWindow(*app_);
    QVERIFY(QTest::qWaitForWindowExposed(output));
    const QRect area = projector_->geometry();
    const QSize outer = output->frameGeometry().size();
    verifyOn(output, projector_,
             QPoint(area.left() + qRound(10 / 15.0),
                    area.top() + qRound((area.height() - outer.height()) / 2.0)),
             "output window");
  }
};

QTEST_MAIN(TwoScreensTest)
#include "two_screens_test.moc"
