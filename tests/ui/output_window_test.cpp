// SPDX-License-Identifier: GPL-3.0-or-later
// The output window through the real app: "Make a Test", the window's life
// from start-up to closing, and its four file commands through the real save
// dialog and message boxes.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "controls.h"
#include "declared.h"
#include "drill/lifecycle.h"
#include "drill/problem_generator.h"
#include "modal_answers.h"
#include "options/layouts.h"
#include "save_dialog.h"
#include "testsheet/sheet_text.h"
#include "ui/app.h"
#include "ui/app_test_access.h"
#include "ui/twips.h"

using sumbreeze::ui::AppTestAccess;

using namespace sumbreeze;
using namespace sumbreeze::test;
using sumbreeze::ui::App;

namespace {

// Types text key by key, also characters that no key of a US keyboard has.
void typeText(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    const Qt::Key key =
        c.unicode() < 0x80 ? Qt::Key(QChar(c).toUpper().unicode()) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
  }
}

QByteArray readAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "(unreadable)";
  return file.readAll();
}

// The sheet as the text box shows it: one "\n" a line end.
QString shown(const std::string& sheet) {
  return QString::fromStdString(sheet).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// What the app's start-up and its sheets must give with the same seed: the
// same rules run on a state of their own.
struct Replay {
  explicit Replay(std::uint32_t seed) : random(seed) { StartUp(state, random); }
  std::string nextSheet() { return SheetText(state, random); }
  DrillState state;
  EngineRandom random;
};

// Where a newly created output window stands: 10 twips from the screen's
// left edge, centred vertically by its outer height.
QPoint startPlace(const QWidget* window) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const int top = qRound(CentredStart(screen.height(), window->frameGeometry().height()));
  return screen.topLeft() + QPoint(ui::twips(10), top);
}

// The client area: all of the window below its menu bar.
QRect clientArea(const QMainWindow* window) {
  const int menu = window->menuBar()->geometry().bottom() + 1;
  return {0, menu, window->width(), window->height() - menu};
}

}  // namespace

class OutputWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // At start-up the window exists, hidden, as declared.
  void startUpMakesTheWindowHidden() {
    EngineRandom random(1);
    App app(&random);
    app.start();
    // Made right after the main window's first frame.
    QTRY_VERIFY(AppTestAccess::outputWindow(app));
    QMainWindow* window = outputWindow(app);
    QVERIFY(!window->isVisible());
    QCOMPARE(window->objectName(), QStringLiteral("frmPrintOutput"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Test Sheet"));
    QCOMPARE(window->frameGeometry().topLeft(), startPlace(window));

    auto* text = child<QPlainTextEdit>(window, "txtText");
    QVERIFY(text->toPlainText().isEmpty());
    const QSize size = declared::place("frmPrintOutput", "txtText").size();
    QCOMPARE(text->size(), ui::twipsSize(size.width(), size.height()));
    QCOMPARE(text->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(!text->isReadOnly());
    QCOMPARE(text->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(text->font().pointSizeF(), 9.75);
    QVERIFY(!text->font().bold());

    // The File menu: names, captions and separators in order, no shortcuts.
    auto* file = child<QMenu>(window, "mnuFile");
    QCOMPARE(window->menuBar()->actions().size(), 1);
    QCOMPARE(window->menuBar()->actions().first(), file->menuAction());
    QCOMPARE(file->title(), QStringLiteral("&File"));
    QStringList items;
    for (QAction* action : file->actions()) {
      items << action->objectName() + "=" + (action->isSeparator() ? "-" : action->text());
      QVERIFY(action->shortcut().isEmpty());
      QVERIFY(!action->isCheckable());
    }
    QCOMPARE(items, (QStringList{"mnuPrint=&Print", "mnuseparate1=-", "mnuSave=&Save",
                                 "mnuSaveAs=Save As...", "mnuseparate2=-", "mnuAppend=Append",
                                 "mnuAppendTo=Append To..."}));
    // With "&Print" hidden the menu the learner sees begins with a separator.
    QVERIFY(!file->separatorsCollapsible());
  }

  // "Make a Test" fills the window with the next hundred problems, shows it
  // without making it modal, and leaves the hundredth problem on show.
  void makeTestFillsAndShowsTheWindow() {
    EngineRandom random(5);
    App app(&random);
    app.start();
    Replay replay(5);
    QMainWindow* main = mainWindow(app);
    QTest::keyClicks(child<QLineEdit>(main, "txtAnswer"), "5");
    QTRY_VERIFY(AppTestAccess::outputWindow(app));
    QMainWindow* window = outputWindow(app);
    auto* text = child<QPlainTextEdit>(window, "txtText");
    auto* print = child<QAction>(window, "mnuPrint");

    choose(main, "mnuPrint");

    QCOMPARE(outputWindow(app), window);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isModal());
    QCOMPARE(window->windowModality(), Qt::NonModal);
    QVERIFY(main->isEnabled());
    QCOMPARE(window->windowTitle(), QStringLiteral("Test Sheet"));
    QCOMPARE(text->toPlainText(), shown(replay.nextSheet()));
    QVERIFY(!print->isVisible());
    QVERIFY(!print->isEnabled());
    // Placed again by its outer size once the frame is known.
    QCOMPARE(window->frameGeometry().topLeft(), startPlace(window));
    QCOMPARE(test::text(main, "lblFirst"), QString::number(replay.state.FirstNum));
    QCOMPARE(test::text(main, "lblOperation"), QString(OperatorSign(replay.state.Operation)));
    QCOMPARE(test::text(main, "lblSecond"), QString::number(replay.state.SecondNum));
    QCOMPARE(test::text(main, "txtAnswer"), QString());
    QCOMPARE(test::text(scoreWindow(app), "lblCorrect"), QStringLiteral("0"));
    QCOMPARE(test::text(scoreWindow(app), "lblWrong"), QStringLiteral("0"));

    // The learner edits the sheet and moves the window; the next sheet
    // replaces every edit and leaves the window where the learner put it.
    window->move(300, 40);
    QTest::keyClicks(text, "typed over the sheet");
    choose(main, "mnuPrint");
    QCOMPARE(text->toPlainText(), shown(replay.nextSheet()));
    QCOMPARE(window->pos(), QPoint(300, 40));
    QVERIFY(!print->isVisible());

    // A minimised window comes back with the new sheet.
    window->showMinimized();
    choose(main, "mnuPrint");
    QVERIFY(!window->isMinimized());
    QVERIFY(window->isVisible());
    QCOMPARE(text->toPlainText(), shown(replay.nextSheet()));
  }

  // Closing the window discards it with its sheet and its remembered name;
  // the next "Make a Test" creates it afresh, placed as at first.
  void closingDiscardsTheWindow() {
    QTemporaryDir dir;
    EngineRandom random(8);
    App app(&random);
    app.start();
    Replay replay(8);
    ModalAnswers answers;
    QMainWindow* main = mainWindow(app);

    choose(main, "mnuPrint");
    replay.nextSheet();
    QPointer<QMainWindow> first = outputWindow(app);
    const QPoint placed = first->frameGeometry().topLeft();
    answers.expect(typeName(dir.filePath(QStringLiteral("sheet"))));
    choose(first, "mnuSave");
    QCOMPARE(answers.answered(), std::size_t(1));
    first->move(400, 10);

    QVERIFY(first->close());
    QCOMPARE(outputWindow(app), nullptr);
    // A new sheet at once, before the closed window is gone.
    choose(main, "mnuPrint");
    QMainWindow* second = outputWindow(app);
    QVERIFY(second && second != first);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());

    QVERIFY(second->isVisible());
    QCOMPARE(second->windowTitle(), QStringLiteral("Test Sheet"));
    QCOMPARE(second->frameGeometry().topLeft(), placed);
    QCOMPARE(child<QPlainTextEdit>(second, "txtText")->toPlainText(), shown(replay.nextSheet()));
    QVERIFY(!child<QAction>(second, "mnuPrint")->isVisible());
    // No name is remembered: "&Save" asks again; cancelling writes nothing.
    DialogSeen seen;
    answers.expect(cancel(&seen));
    choose(second, "mnuSave");
    QVERIFY(answers.allAnswered());
    QCOMPARE(seen.name, QString());
    QTRY_COMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("sheet.txt")});
  }

  // The text box covers exactly the client area at every size, and after
  // minimising and restoring.
  void textBoxCoversTheClientArea_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("declared") << QSize();
    QTest::newRow("small") << QSize(120, 90);
    QTest::newRow("wide and low") << QSize(700, 120);
    QTest::newRow("large") << QSize(790, 560);
  }
  void textBoxCoversTheClientArea() {
    QFETCH(QSize, size);
    EngineRandom random(2);
    App app(&random);
    app.start();
    choose(mainWindow(app), "mnuPrint");
    QMainWindow* window = outputWindow(app);
    auto* text = child<QPlainTextEdit>(window, "txtText");
    if (size.isValid()) window->resize(size);
    QTRY_COMPARE(text->geometry(), clientArea(window));
    window->showMinimized();
    QTRY_VERIFY(window->isMinimized());
    window->showNormal();
    QTRY_VERIFY(!window->isMinimized());
    QTRY_COMPARE(text->geometry(), clientArea(window));
    if (size.isValid()) QCOMPARE(window->size(), size);
  }

  // The four commands through Qt's own save dialog (each file is written on a
  // thread of its own, so the checks wait for it): the first "&Save" asks,
  // the next ones do not; "Save As..." and "Append To..." always ask and
  // start from the remembered name; cancelling keeps it; the name is shared.
  void fileCommandsThroughTheSaveDialog() {
    QTemporaryDir dir;
    EngineRandom random(11);
    App app(&random);
    app.start();
    ModalAnswers answers;
    choose(mainWindow(app), "mnuPrint");
    QMainWindow* window = outputWindow(app);
    auto* text = child<QPlainTextEdit>(window, "txtText");
    const QString sheet = dir.filePath(QStringLiteral("sheet.txt"));
    auto content = [text] { return text->toPlainText().toUtf8().replace("\n", "\r\n") + "\r\n"; };

    DialogSeen dialog;
    answers.expect(typeName(dir.filePath(QStringLiteral("sheet")), &dialog));
    choose(window, "mnuSave");
    QCOMPARE(answers.answered(), std::size_t(1));
    QCOMPARE(dialog.title, QStringLiteral("Save Drop Table As..."));
    QCOMPARE(dialog.filters, QStringList{QStringLiteral("*.txt")});
    QVERIFY(dialog.saving);
    QVERIFY(dialog.modal);
    const QByteArray first = content();
    QTRY_COMPARE(readAll(sheet), first);

    // Edited, saved again without a question: replaced.
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, "edited");
    choose(window, "mnuSave");
    const QByteArray edited = content();
    QVERIFY(edited.endsWith("edited\r\n"));
    QTRY_COMPARE(readAll(sheet), edited);

    choose(window, "mnuAppend");
    QTRY_COMPARE(readAll(sheet), edited + edited);
    QCOMPARE(answers.answered(), std::size_t(1));

    // "Save As..." asks, starting from the remembered file; cancelled, it
    // writes nothing and the next "&Save" goes to the same file.
    DialogSeen again;
    answers.expect(cancel(&again));
    choose(window, "mnuSaveAs");
    QCOMPARE(answers.answered(), std::size_t(2));
    QCOMPARE(again.name, QStringLiteral("sheet"));
    QCOMPARE(again.directory, QDir(dir.path()).absolutePath());
    QTRY_COMPARE(readAll(sheet), edited + edited);
    choose(window, "mnuSave");
    QCOMPARE(answers.answered(), std::size_t(2));
    QTRY_COMPARE(readAll(sheet), edited);
    // An existing file is replaced without a question.
    answers.expect(typeName(sheet));
    choose(window, "mnuSaveAs");
    QCOMPARE(answers.answered(), std::size_t(3));
    QTRY_COMPARE(readAll(sheet), edited);

    // "Append To..." another file; "&Save" then replaces that file. An upper
    // case ending is no ending.
    answers.expect(typeName(dir.filePath(QStringLiteral("other.TXT"))));
    choose(window, "mnuAppendTo");
    const QString other = dir.filePath(QStringLiteral("other.TXT.txt"));
    QTRY_COMPARE(readAll(other), edited);
    choose(window, "mnuAppend");
    QTRY_COMPARE(readAll(other), edited + edited);
    choose(window, "mnuSave");
    QTRY_COMPARE(readAll(other), edited);
    // Four save dialogs and no other modal window (no message box).
    QCOMPARE(answers.answered(), std::size_t(4));
    QVERIFY(answers.allAnswered());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("other.TXT.txt"), QStringLiteral("sheet.txt")}));
  }

  // What the learner types is written as UTF-8, every line end as CR LF,
  // whichever key made it; an emptied text box writes only CR LF.
  void typedTextIsWrittenAsTyped() {
    QTemporaryDir dir;
    EngineRandom random(4);
    App app(&random);
    app.start();
    ModalAnswers answers;
    choose(mainWindow(app), "mnuPrint");
    QMainWindow* window = outputWindow(app);
    auto* text = child<QPlainTextEdit>(window, "txtText");

    text->selectAll();
    typeText(text, QStringLiteral("Gr\u00fc\u00dfe \u20ac"));
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, QStringLiteral("zwei"));
    QTest::keyClick(text, Qt::Key_Return, Qt::ShiftModifier);  // a line break within
    typeText(text, QStringLiteral("drei\u00a0vier"));
    answers.expect(typeName(dir.filePath(QStringLiteral("typed"))));
    choose(window, "mnuSaveAs");
    const QString path = dir.filePath(QStringLiteral("typed.txt"));
    QTRY_COMPARE(readAll(path), QByteArray("Gr\xc3\xbc\xc3\x9f"
                                           "e \xe2\x82\xac\r\nzwei\r\ndrei\xc2\xa0vier\r\n"));

    text->selectAll();
    QTest::keyClick(text, Qt::Key_Delete);
    choose(window, "mnuSave");
    QTRY_COMPARE(readAll(path), QByteArray("\r\n"));
    QVERIFY(answers.allAnswered());
  }

  // A name with double quotes in it is the name written, completed as any
  // other (the save dialog itself reads quoted text as a list of names and
  // would give the first, "quoted").
  void quotedNameIsTheNameWritten() {
    QTemporaryDir dir;
    EngineRandom random(2);
    App app(&random);
    app.start();
    ModalAnswers answers;
    choose(mainWindow(app), "mnuPrint");
    QMainWindow* window = outputWindow(app);
    const QString typed = QStringLiteral("my \"quoted\" 'sheet' x");
    answers.expect(typeName(dir.filePath(typed)));
    choose(window, "mnuSaveAs");
    QTRY_VERIFY(QFileInfo::exists(dir.filePath(typed + QStringLiteral(".txt"))));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{typed + QStringLiteral(".txt")});
    QVERIFY(answers.allAnswered());
  }

  // Enter pressed right after typing a name saves, also while the list of
  // completions that the typing opened is open and has the keyboard (a
  // completion not chosen with the arrow keys is no choice).
  void enterWithTheCompletionsOpenSaves_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("Append To...") << "mnuAppendTo";
    QTest::newRow("Save As...") << "mnuSaveAs";
  }
  void enterWithTheCompletionsOpenSaves() {
    QFETCH(QString, command);
    QTemporaryDir dir;
    for (const char* name : {"sheet.txt", "sheets.txt"}) {
      QFile file(dir.filePath(QString::fromLatin1(name)));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("old\r\n");
    }
    EngineRandom random(8);
    App app(&random);
    app.start();
    choose(mainWindow(app), "mnuPrint");
    QMainWindow* window = outputWindow(app);
    bool listOpen = false;
    ModalAnswers answers({[&](QWidget* modal) {
      QFileDialog* dialog = saveDialog(modal, nullptr);
      auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      auto* files = dialog->findChild<QFileSystemModel*>();
      QVERIFY(box && files);
      dialog->setDirectory(dir.path());
      // The folder read, so that typing offers its names.
      QTRY_VERIFY(files->rowCount(files->index(dir.path())) == 2);
      dialog->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(dialog));
      box->setFocus();
      for (const QChar c : QStringLiteral("sheet"))
        pressKey(box, Qt::Key(c.toUpper().unicode()), c);
      listOpen = QApplication::activePopupWidget() != nullptr;
      pressKey(box, Qt::Key_Return);
    }});
    choose(window, qPrintable(command));
    QVERIFY(answers.allAnswered());
    QVERIFY(listOpen);
    const QByteArray sheet =
        child<QPlainTextEdit>(window, "txtText")->toPlainText().toUtf8().replace("\n", "\r\n") +
        "\r\n";
    QTRY_COMPARE(readAll(dir.filePath(QStringLiteral("sheet.txt"))),
                 (command == "mnuAppendTo" ? QByteArray("old\r\n") : QByteArray()) + sheet);
    QCOMPARE(readAll(dir.filePath(QStringLiteral("sheets.txt"))), QByteArray("old\r\n"));
  }

  // One save dialog serves the window for its whole life, and each opening
  // starts as a new one would: the remembered name, or an empty name box.
  void oneSaveDialog() {
    QTemporaryDir dir;
    EngineRandom random(9);
    App app(&random);
    app.start();
    choose(mainWindow(app), "mnuPrint");
    QMainWindow* window = outputWindow(app);
    QPointer<QWidget> first;
    DialogSeen seen;
    ModalAnswers answers({[&](QWidget* modal) {
                            first = modal;
                            auto* box =
                                modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                            QTest::keyClicks(box, "typed, then cancelled");
                            cancel()(modal);
                          },
                          [&](QWidget* modal) {
                            QCOMPARE(modal, first.data());
                            typeName(dir.filePath(QStringLiteral("one")), &seen)(modal);
                          }});
    choose(window, "mnuSaveAs");
    choose(window, "mnuSaveAs");
    QVERIFY(answers.allAnswered());
    QCOMPARE(seen.name, QString());
    QTRY_VERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("one.txt"))));
    DialogSeen again;
    answers.expect(cancel(&again));
    choose(window, "mnuAppendTo");
    QCOMPARE(again.name, QStringLiteral("one"));
    QCOMPARE(window->findChildren<QFileDialog*>().size(), 1);
  }

  // A write that fails is reported in a message box over the output window;
  // the remembered name stays, so "&Save" tries the same file again.
  void failedSaveShowsAMessage() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sheet.txt/inside")));
    EngineRandom random(6);
    App app(&random);
    app.start();
    ModalAnswers answers;
    choose(mainWindow(app), "mnuPrint");
    QMainWindow* window = outputWindow(app);
    const auto failed = message(QStringLiteral("Save Failed"),
                                "The test sheet could not be written to\n" +
                                    dir.filePath(QStringLiteral("sheet.txt")) + "\nIs a directory",
                                QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);

    answers.expect(typeName(dir.filePath(QStringLiteral("sheet"))));
    answers.expect(failed);
    choose(window, "mnuSaveAs");
    // The file is written on a thread of its own: the message comes when it
    // has failed.
    QTRY_COMPARE(answers.answered(), std::size_t(2));

    // No save dialog this time, the same message again.
    answers.expect(failed);
    choose(window, "mnuSave");
    QTRY_VERIFY(answers.allAnswered());
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("sheet.txt/inside"))).isDir());
    QVERIFY(window->isVisible());
  }
};

QTEST_MAIN(OutputWindowTest)
#include "output_window_test.moc"
