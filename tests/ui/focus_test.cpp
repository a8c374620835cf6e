// SPDX-License-Identifier: GPL-3.0-or-later
// After every message box and dialog closes, however it closes, the keys are
// back where the learner types: the drill window is active with the answer
// box focused; after the output window's save dialog and its messages, the
// output window keeps them. Ten times in a row each, which is what finds a
// window manager handing the keys to another window now and then (it runs
// under openbox too: FocusTest_openbox).
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "controls.h"
#include "drill/random_source.h"
#include "modal_answers.h"
#include "save_dialog.h"
#include "ui/app.h"
#include "ui/app_test_access.h"

using sumbreeze::ui::AppTestAccess;

using namespace sumbreeze;
using namespace sumbreeze::test;
using sumbreeze::ui::App;

namespace {

constexpr int kTries = 10;

// The ways a window closes.
enum class Close { Button, Enter, Escape, CloseBox };

// The learner answers a window once it is on the screen and has the keys, as
// a person does: under a window manager the box is framed and made active
// first, and a request for the keys that comes before that is judged stale.
void waitForTheKeys(QWidget* window) { QVERIFY(QTest::qWaitForWindowActive(window)); }

// Closes a message box as `how` says (its OK, or Yes where it asks).
void closeMessage(QWidget* modal, Close how) {
  auto* box = qobject_cast<QMessageBox*>(modal);
  QVERIFY(box);
  waitForTheKeys(box);
  QAbstractButton* button = box->button(QMessageBox::Ok);
  if (!button) button = box->button(QMessageBox::Yes);
  QVERIFY(button);
  switch (how) {
    case Close::Button: button->click(); break;
    case Close::Enter: QTest::keyClick(box, Qt::Key_Return); break;
    case Close::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
    case Close::CloseBox: box->close(); break;
  }
}

// Presses a dialog's OK.
void pressOk(QWidget* dialog, const char* name) {
  waitForTheKeys(dialog);
  child<QPushButton>(dialog, name)->click();
}

}  // namespace

Q_DECLARE_METATYPE(Close)

class FocusTest : public QObject {
  Q_OBJECT

  EngineRandom random_{13};
  std::unique_ptr<App> app_;
  QMainWindow* main_ = nullptr;

  // The keys are back in the drill window's answer box.
  void verifyKeysInAnswerBox() {
    QTRY_COMPARE(QApplication::activeWindow(), main_);
    QTRY_COMPARE(QApplication::focusWidget(), child<QWidget>(main_, "txtAnswer"));
  }

 private slots:
  void init() {
    app_ = startApp(random_);
    main_ = mainWindow(*app_);
    QVERIFY(QTest::qWaitForWindowActive(main_));
  }
  void cleanup() { app_.reset(); }

  void messages_data() {
    QTest::addColumn<Close>("how");
    QTest::newRow("by its button") << Close::Button;
    QTest::newRow("by Enter") << Close::Enter;
    QTest::newRow("by Escape") << Close::Escape;
    QTest::newRow("by its close box") << Close::CloseBox;
  }

  // The About message, and the message over the upper-limit dialog (the
  // dialog then closes with it).
  void messages() {
    QFETCH(Close, how);
    for (int i = 0; i < kTries; ++i) {
      ModalAnswers answers({[how](QWidget* box) { closeMessage(box, how); }});
      choose(main_, "mnuAbout");
      QVERIFY(answers.allAnswered());
      verifyKeysInAnswerBox();
    }
    for (int i = 0; i < kTries; ++i) {
      ModalAnswers answers({[](QWidget* dialog) {
                              typeOver(child<QLineEdit>(dialog, "txtSetMaxNum"),
                                       QStringLiteral("150"));
                              pressOk(dialog, "cmdOK");
                            },
                            [how](QWidget* box) { closeMessage(box, how); }});
      choose(main_, "mnuSetMaxNum");
      QVERIFY(answers.allAnswered());
      verifyKeysInAnswerBox();
    }
  }

  // The message over the time-limit dialog gives the keys back to the dialog,
  // still open; the dialog's OK then gives them to the answer box.
  void refusedTimeLimit() {
    for (int i = 0; i < kTries; ++i) {
      QDialog* open = nullptr;
      ModalAnswers answers({[&](QWidget* dialog) {
                              open = qobject_cast<QDialog*>(dialog);
                              typeOver(child<QLineEdit>(dialog, "txtMinutes"), QStringLiteral("x"));
                              pressOk(dialog, "cmdSetTime");
                              QTRY_COMPARE(QApplication::activeWindow(), dialog);
                              typeOver(child<QLineEdit>(dialog, "txtMinutes"), QStringLiteral("4"));
                              pressOk(dialog, "cmdSetTime");
                            },
                            [](QWidget* box) { closeMessage(box, Close::Enter); }});
      choose(main_, "mnuSetTimer");
      QVERIFY(answers.allAnswered());
      QVERIFY(open);
      verifyKeysInAnswerBox();
    }
  }

  void dialogs_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("ok");  // empty: closed by its close box
    QTest::newRow("upper limit, OK") << "mnuSetMaxNum"
                                     << "cmdOK";
    QTest::newRow("upper limit, close box") << "mnuSetMaxNum"
                                            << "";
    QTest::newRow("drill, OK") << "mnuDrill"
                               << "cmdOK";
    QTest::newRow("drill, close box") << "mnuDrill"
                                      << "";
    QTest::newRow("time limit, OK") << "mnuSetTimer"
                                    << "cmdSetTime";
    QTest::newRow("time limit, close box") << "mnuSetTimer"
                                           << "";
  }
  void dialogs() {
    QFETCH(QString, command);
    QFETCH(QString, ok);
    for (int i = 0; i < kTries; ++i) {
      ModalAnswers answers({[ok](QWidget* dialog) {
        if (ok.isEmpty()) {
          dialog->close();
        } else {
          pressOk(dialog, qPrintable(ok));
        }
      }});
      choose(main_, qPrintable(command));
      QVERIFY(answers.allAnswered());
      verifyKeysInAnswerBox();
    }
  }

  // The two messages at the end of a timed test, answered Yes.
  void timeIsUp() {
    for (int i = 0; i < kTries; ++i) {
      ModalAnswers answers({[](QWidget* box) { closeMessage(box, Close::Enter); },
                            [](QWidget* box) { closeMessage(box, Close::Button); }});
      while (answers.answered() == 0) AppTestAccess::tick(*app_);
      QVERIFY(answers.allAnswered());
      QVERIFY(!app_->ended());
      verifyKeysInAnswerBox();
    }
  }

  // The save dialog, cancelled, and the message of a failed save: the output
  // window keeps the keys.
  void outputWindowKeepsTheKeys() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sheet.txt")));  // a folder in the way
    choose(main_, "mnuPrint");
    QMainWindow* output = outputWindow(*app_);
    QTRY_COMPARE(QApplication::activeWindow(), output);
    for (int i = 0; i < kTries; ++i) {
      ModalAnswers answers({cancel()});
      choose(output, "mnuSaveAs");
      QVERIFY(answers.allAnswered());
      QTRY_COMPARE(QApplication::activeWindow(), output);
    }
    for (int i = 0; i < kTries; ++i) {
      ModalAnswers answers({typeName(dir.filePath(QStringLiteral("sheet"))),
                            [](QWidget* box) { closeMessage(box, Close::Enter); }});
      choose(output, "mnuSaveAs");
      QTRY_VERIFY(answers.allAnswered());
      QTRY_COMPARE(QApplication::activeWindow(), output);
    }
  }
};

QTEST_MAIN(FocusTest)
#include "focus_test.moc"
