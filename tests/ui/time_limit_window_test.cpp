// SPDX-License-Identifier: GPL-3.0-or-later
// The time-limit dialog (frmSetTimer) through the real app and its windows:
// as declared, OK and reopening, the close box, the texts it refuses, and a
// timed test that ends while it is open. The clock is ticked by hand.
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <memory>

#include "clock_fixture.h"
#include "controls.h"
#include "declared.h"
#include "dialog_checks.h"
#include "drill/answer_check.h"
#include "modal_answers.h"
#include "ui/app.h"
#include "ui/app_test_access.h"
#include "ui/icons.h"

using sumbreeze::ui::AppTestAccess;

using namespace sumbreeze;
using namespace sumbreeze::test;
using declared::px;
using sumbreeze::ui::App;

namespace {

constexpr const char* kDialog = "frmSetTimer";

QDialog* timeLimit(QWidget* modal) { return dialogNamed(modal, kDialog); }
QLineEdit* minutesBox(QWidget* dialog) { return child<QLineEdit>(dialog, "txtMinutes"); }
QLineEdit* secondsBox(QWidget* dialog) { return child<QLineEdit>(dialog, "txtSeconds"); }
QPushButton* okButton(QWidget* dialog) { return child<QPushButton>(dialog, "cmdSetTime"); }

bool centredOnScreen(QWidget* window) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QRect outer = window->frameGeometry();
  return qAbs(outer.center().x() - screen.center().x()) <= 1 &&
         qAbs(outer.center().y() - screen.center().y()) <= 1;
}

}  // namespace

class TimeLimitWindowTest : public QObject, ClockFixture {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The pixel values below are for a 96-dpi screen.
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96.0);
  }
  void init() { startClockApp(); }
  void cleanup() { endClockApp(); }

  // The dialog as declared; resizing moves nothing, and Enter and Escape do
  // not close it.
  void declaredLook() {
    ModalAnswers answers({[](QWidget* modal) {
      QDialog* d = timeLimit(modal);
      QCOMPARE(d->windowTitle(), QStringLiteral("Set Time Limit"));
      QCOMPARE(d->size(), px(declared::clientSize(kDialog)));
      QVERIFY(d->minimumSize() != d->maximumSize());  // sizable
      const Qt::WindowFlags flags = d->windowFlags();
      QVERIFY(flags & Qt::WindowMinimizeButtonHint);
      QVERIFY(flags & Qt::WindowMaximizeButtonHint);
      QVERIFY(flags & Qt::WindowCloseButtonHint);
      verifyWindowColour(d, QColor(0, 255, 255));
      QVERIFY(!d->windowIcon().isNull());
      QVERIFY(d->windowIcon().pixmap(32).toImage() !=
              ui::iconOf(ui::IconKind::Main).pixmap(32).toImage());

      struct Control {
        const char* name;
        QString text;
        Qt::Alignment alignment;
        bool bold;
      };
      const QList<Control> controls{
          {"lblCaption",
           "This lets you set the time limit for the timed test.  "
           "How long do you wish the timed test to be?",
           Qt::AlignLeft, false},
          {"txtMinutes", "4", Qt::AlignRight, true},
          {"lblMinutes", "Minutes", Qt::AlignLeft, true},
          {"txtSeconds", "00", Qt::AlignLeft, true},
          {"lblSeconds", "Seconds", Qt::AlignLeft, true},
      };
      for (const Control& c : controls) {
        QWidget* widget = child<QWidget>(d, c.name);
        QCOMPARE(widget->geometry(), px(declared::place(kDialog, c.name)));
        verifyFont(widget, 9.75, c.bold);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
          QCOMPARE(label->text(), c.text);
          QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, c.alignment);
          QVERIFY(label->wordWrap());
        } else {
          auto* box = qobject_cast<QLineEdit*>(widget);
          QVERIFY2(box, c.name);
          QCOMPARE(box->text(), c.text);
          QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, c.alignment);
        }
      }
      QPushButton* ok = okButton(d);
      QCOMPARE(ok->text(), QStringLiteral("OK"));
      QCOMPARE(ok->geometry(), px(declared::place(kDialog, "cmdSetTime")));
      QCOMPARE(ok->font(), QApplication::font(ok));
      QVERIFY(!ok->autoDefault());
      QCOMPARE(tabOrder(d), QList<QWidget*>({minutesBox(d), secondsBox(d), ok}));
      QCOMPARE(d->focusWidget(), minutesBox(d));

      d->resize(px(QSize(8000, 4000)));
      QCOMPARE(secondsBox(d)->geometry(), px(declared::place(kDialog, "txtSeconds")));
      verifyEnterAndEscapeDoNothing(d);
      d->close();
    }});
    choose(main(), "mnuSetTimer");
    QVERIFY(answers.allAnswered());
  }

  // The dialog at its first opening: "4" and "00", centred by its outer size.
  // OK stores the limit, hides the dialog, restarts a timed test's clock and
  // zeroes the counts. Reopened, it shows what was typed, where it was left.
  void okAndReopen() {
    ticks(3);
    scoreSome();
    QPointer<QDialog> opened;
    ModalAnswers answers({[&](QWidget* modal) {
                            opened = timeLimit(modal);
                            QCOMPARE(opened->windowTitle(), QStringLiteral("Set Time Limit"));
                            QCOMPARE(minutesBox(opened)->text(), QStringLiteral("4"));
                            QCOMPARE(secondsBox(opened)->text(), QStringLiteral("00"));
                            QVERIFY(centredOnScreen(opened));
                            typeOver(minutesBox(opened), QStringLiteral("2"));
                            typeOver(secondsBox(opened), QStringLiteral("5"));
                            opened->move(40, 50);
                            okButton(opened)->click();
                            QVERIFY(!opened->isVisible());
                            // Before the command's own zeroing: the OK did it.
                            QCOMPARE(counts(), QStringLiteral("0/0"));
                          },
                          [&](QWidget* modal) {
                            QCOMPARE(modal, opened.data());
                            QCOMPARE(minutesBox(opened)->text(), QStringLiteral("2"));
                            QCOMPARE(secondsBox(opened)->text(), QStringLiteral("5"));
                            QCOMPARE(opened->pos(), QPoint(40, 50));
                            okButton(opened)->click();
                          }});

    choose(main(), "mnuSetTimer");
    QCOMPARE(answers.answered(), std::size_t(1));
    QVERIFY(timeLimitDialog(*app_));
    QVERIFY(!timeLimitDialog(*app_)->isVisible());
    QCOMPARE(clock(), QStringLiteral("2:05"));
    QCOMPARE(counts(), QStringLiteral("0/0"));
    ticks(124);
    QCOMPARE(clock(), QStringLiteral("0:01"));

    scoreSome();
    choose(main(), "mnuSetTimer");
    QVERIFY(answers.allAnswered());
    QCOMPARE(clock(), QStringLiteral("2:05"));
    QCOMPARE(counts(), QStringLiteral("0/0"));
  }

  // OK in clock mode stores the limit and leaves the running clock alone;
  // the limit shows at the next restart in a timed test.
  void okOnTheClock() {
    choose(main(), "mnuClock");
    ticks(10);
    QCOMPARE(clock(), QStringLiteral("4:10"));
    ModalAnswers answers({[](QWidget* modal) {
      QDialog* dialog = timeLimit(modal);
      typeOver(minutesBox(dialog), QStringLiteral("1"));
      typeOver(secondsBox(dialog), QStringLiteral("30"));
      okButton(dialog)->click();
    }});
    choose(main(), "mnuSetTimer");
    QVERIFY(answers.allAnswered());
    QCOMPARE(clock(), QStringLiteral("4:10"));
    choose(main(), "mnuReset");
    QCOMPARE(clock(), QStringLiteral("0:01"));
    choose(main(), "mnuTimer");
    QCOMPARE(clock(), QStringLiteral("0:01"));
    choose(main(), "mnuReset");
    QCOMPARE(clock(), QStringLiteral("1:30"));
  }

  // The close box stores nothing and destroys the dialog; the command still
  // zeroes the counts; the next opening starts afresh, centred.
  void closeBox() {
    ModalAnswers answers({[](QWidget* modal) {
                            QDialog* dialog = timeLimit(modal);
                            typeOver(minutesBox(dialog), QStringLiteral("9"));
                            dialog->move(30, 20);
                            dialog->close();
                          },
                          [](QWidget* modal) {
                            QDialog* dialog = timeLimit(modal);
                            QCOMPARE(minutesBox(dialog)->text(), QStringLiteral("4"));
                            QCOMPARE(secondsBox(dialog)->text(), QStringLiteral("00"));
                            QVERIFY(centredOnScreen(dialog));
                            dialog->close();
                          }});
    ticks(5);
    scoreSome();
    choose(main(), "mnuSetTimer");
    QCOMPARE(answers.answered(), std::size_t(1));
    QVERIFY(!AppTestAccess::timeLimitDialog(*app_));
    QCOMPARE(clock(), QStringLiteral("3:55"));
    QCOMPARE(counts(), QStringLiteral("0/0"));
    choose(main(), "mnuReset");
    QCOMPARE(clock(), QStringLiteral("4:00"));  // the limit did not change

    choose(main(), "mnuSetTimer");
    QVERIFY(answers.allAnswered());
  }

  // A box that is no time limit: OK stores nothing, tells the learner, and the
  // dialog stays open with what was typed, to be put right.
  void refuses_data() {
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("seconds");
    auto row = [](const char* name, const char* minutes, const char* seconds) {
      QTest::newRow(name) << QString(minutes) << QString(seconds);
    };
    row("empty", "", "00");
    row("not a number", "abc", "00");
    row("negative", "4", "-5");
    row("too large", "40000", "00");
  }
  void refuses() {
    QFETCH(QString, minutes);
    QFETCH(QString, seconds);
    ticks(2);
    scoreSome();
    ModalAnswers answers(
        {[&](QWidget* modal) {
           QDialog* dialog = timeLimit(modal);
           typeOver(minutesBox(dialog), minutes);
           typeOver(secondsBox(dialog), seconds);
           okButton(dialog)->click();  // the message is answered meanwhile
           QVERIFY(dialog->isVisible());
           QCOMPARE(minutesBox(dialog)->text(), minutes);
           QCOMPARE(secondsBox(dialog)->text(), seconds);
           QCOMPARE(clock(), QStringLiteral("3:58"));
           QCOMPARE(counts(), QStringLiteral("1/1"));
           typeOver(minutesBox(dialog), QStringLiteral("3"));
           typeOver(secondsBox(dialog), QStringLiteral("00"));
           okButton(dialog)->click();
         },
         message(QStringLiteral("Set Time Limit"),
                 QStringLiteral("Minutes and seconds must be numbers from 0 to 32767."),
                 QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok)});
    choose(main(), "mnuSetTimer");
    QVERIFY(answers.allAnswered());
    QCOMPARE(clock(), QStringLiteral("3:00"));
  }

  // A test that runs out while the time-limit dialog is open: the messages
  // come over the dialog, and after Yes the dialog is still there, as it was.
  void testEndsWhileItIsOpen() {
    ticks(239);
    QDialog* dialog = nullptr;
    ModalAnswers answers({[&](QWidget* modal) {
                            dialog = timeLimit(modal);
                            typeOver(minutesBox(dialog), QStringLiteral("1"));
                            AppTestAccess::tick(*app_);
                            QVERIFY(dialog->isVisible());
                            QCOMPARE(minutesBox(dialog)->text(), QStringLiteral("1"));
                            QCOMPARE(clock(), QStringLiteral("4:00"));
                            okButton(dialog)->click();
                          },
                          [&](QWidget* modal) {
                            QCOMPARE(modal->parentWidget(), dialog);
                            press(modal, QMessageBox::Ok);
                          },
                          [](QWidget* modal) { press(modal, QMessageBox::Yes); }});
    choose(main(), "mnuSetTimer");
    QVERIFY(answers.allAnswered());
    QCOMPARE(clock(), QStringLiteral("1:00"));
  }
};

QTEST_MAIN(TimeLimitWindowTest)
#include "time_limit_window_test.moc"
