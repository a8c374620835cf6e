// SPDX-License-Identifier: GPL-3.0-or-later
// The output window through the real app: "Make a Test", the window's life
// from start-up to closing, and its four file commands through the real save
// dialog and message boxes.
#include "ui/output_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "drill/lifecycle.h"
#include "drill/problem_generator.h"
#include "test_registry.h"
#include "testsheet/sheet_text.h"
#include "ui/app.h"
#include "ui/main_window.h"
#include "ui/score_window.h"
#include "ui/twips.h"

using namespace sumbreeze;
using sumbreeze::ui::App;
using sumbreeze::ui::OutputWindow;

namespace {

// Answers the modal windows the commands open, from the windows' own event
// loops: the save dialogs with the queued answers (a dialog nobody expected
// is cancelled and counted), the message boxes with OK.
class SaveDialogAnswers : public QObject {
 public:
  struct DialogSeen {
    QString title;
    QStringList filters;
    bool saving = false;
    bool modal = false;
    QString directory;
    QString name;  // the name box when the dialog opened
  };
  struct MessageSeen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
  };

  SaveDialogAnswers() {
    dialogTimer_.start(5);
    messageTimer_.start(5);
    connect(&dialogTimer_, &QTimer::timeout, this, &SaveDialogAnswers::answerDialog);
    connect(&messageTimer_, &QTimer::timeout, this, &SaveDialogAnswers::answerMessage);
  }

  // Chooses a file as the learner does: goes to its folder, types its name
  // into the name box and presses Enter.
  void typeName(const QString& path) {
    answers_.push_back([path](QFileDialog* dialog) {
      auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QVERIFY(box);
      const QFileInfo file(path);
      dialog->setDirectory(file.absolutePath());
      // The learner types into the name box, so it has the focus (typing
      // then also drops the file the dialog had selected).
      QApplication::setActiveWindow(dialog);
      box->setFocus();
      box->selectAll();
      QTest::keyClicks(box, file.fileName());
      // The list of completions that typing may have opened is dismissed.
      if (QWidget* completions = QApplication::activePopupWidget()) completions->hide();
      QTest::keyClick(box, Qt::Key_Return);
    });
  }
  void cancel() {
    answers_.push_back([](QFileDialog* dialog) { dialog->reject(); });
  }

  QList<DialogSeen> dialogs;
  QList<MessageSeen> messages;
  int unexpected = 0;

 private:
  void answerMessage() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    messages.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
      ok->click();
    } else {
      box->reject();
    }
  }

  void answerDialog() {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    dialogs.append({dialog->windowTitle(), dialog->nameFilters(),
                    dialog->acceptMode() == QFileDialog::AcceptSave, dialog->isModal(),
                    dialog->directory().absolutePath(), box ? box->text() : QString()});
    if (answers_.empty()) {
      ++unexpected;
      dialog->reject();
      return;
    }
    const auto next = answers_.front();
    answers_.pop_front();
    next(dialog);
  }

  // A timer does not fire again while its own handler runs, so a message
  // box that opens while a dialog is being answered needs a timer of its own.
  QTimer dialogTimer_;
  QTimer messageTimer_;
  std::deque<std::function<void(QFileDialog*)>> answers_;
};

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
QPoint startPlace(const OutputWindow* window) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const int top = qRound(CentredStart(screen.height(), window->frameGeometry().height()));
  return screen.topLeft() + QPoint(ui::twips(10), top);
}

// The client area: all of the window below its menu bar.
QRect clientArea(const OutputWindow* window) {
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
    OutputWindow* window = app.outputWindow();
    QVERIFY(window);
    QVERIFY(!window->isVisible());
    QCOMPARE(window->objectName(), QStringLiteral("frmPrintOutput"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Test Sheet"));
    QCOMPARE(window->frameGeometry().topLeft(), startPlace(window));

    QPlainTextEdit* text = window->findChild<QPlainTextEdit*>(QStringLiteral("txtText"));
    QCOMPARE(text, window->txtText);
    QVERIFY(text->toPlainText().isEmpty());
    QCOMPARE(text->size(), ui::twipsSize(4230, 5280));
    QCOMPARE(text->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(!text->isReadOnly());
    QCOMPARE(text->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(text->font().pointSizeF(), 9.75);
    QVERIFY(!text->font().bold());

    // The File menu: names, captions and separators in order, no shortcuts.
    QCOMPARE(window->menuBar()->actions().size(), 1);
    QCOMPARE(window->mnuFile->objectName(), QStringLiteral("mnuFile"));
    QCOMPARE(window->mnuFile->title(), QStringLiteral("&File"));
    QStringList items;
    for (QAction* action : window->mnuFile->actions()) {
      items << action->objectName() + "=" + (action->isSeparator() ? "-" : action->text());
      QVERIFY(action->shortcut().isEmpty());
      QVERIFY(!action->isCheckable());
    }
    QCOMPARE(items, (QStringList{"mnuPrint=&Print", "mnuseparate1=-", "mnuSave=&Save",
                                 "mnuSaveAs=Save As...", "mnuseparate2=-", "mnuAppend=Append",
                                 "mnuAppendTo=Append To..."}));
    // With "&Print" hidden the menu the learner sees begins with a separator.
    QVERIFY(!window->mnuFile->separatorsCollapsible());
  }

  // "Make a Test" fills the window with the next hundred problems, shows it
  // without making it modal, and leaves the hundredth problem on show.
  void makeTestFillsAndShowsTheWindow() {
    EngineRandom random(5);
    App app(&random);
    app.start();
    Replay replay(5);
    ui::MainWindow* main = app.mainWindow();
    QTest::keyClicks(main->txtAnswer, "5");
    OutputWindow* window = app.outputWindow();

    main->mnuPrint->trigger();

    QCOMPARE(app.outputWindow(), window);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isModal());
    QCOMPARE(window->windowModality(), Qt::NonModal);
    QVERIFY(main->isEnabled());
    QCOMPARE(window->windowTitle(), QStringLiteral("Test Sheet"));
    QCOMPARE(window->txtText->toPlainText(), shown(replay.nextSheet()));
    QVERIFY(!window->mnuPrint->isVisible());
    QVERIFY(!window->mnuPrint->isEnabled());
    // Placed again by its outer size once the frame is known.
    QCOMPARE(window->frameGeometry().topLeft(), startPlace(window));
    QCOMPARE(main->lblFirst->text(), QString::number(replay.state.FirstNum));
    QCOMPARE(main->lblOperation->text(), QString(OperatorSign(replay.state.Operation)));
    QCOMPARE(main->lblSecond->text(), QString::number(replay.state.SecondNum));
    QCOMPARE(main->txtAnswer->text(), QString());
    QCOMPARE(app.scoreWindow()->lblCorrect->text(), QStringLiteral("0"));
    QCOMPARE(app.scoreWindow()->lblWrong->text(), QStringLiteral("0"));

    // The learner edits the sheet and moves the window; the next sheet
    // replaces every edit and leaves the window where the learner put it.
    window->move(300, 40);
    QTest::keyClicks(window->txtText, "typed over the sheet");
    main->mnuPrint->trigger();
    QCOMPARE(window->txtText->toPlainText(), shown(replay.nextSheet()));
    QCOMPARE(window->pos(), QPoint(300, 40));
    QVERIFY(!window->mnuPrint->isVisible());

    // A minimised window comes back with the new sheet.
    window->showMinimized();
    main->mnuPrint->trigger();
    QVERIFY(!window->isMinimized());
    QVERIFY(window->isVisible());
    QCOMPARE(window->txtText->toPlainText(), shown(replay.nextSheet()));
  }

  // Closing the window discards it with its sheet and its remembered name;
  // the next "Make a Test" creates it afresh, placed as at first.
  void closingDiscardsTheWindow() {
    QTemporaryDir dir;
    EngineRandom random(8);
    App app(&random);
    app.start();
    Replay replay(8);
    SaveDialogAnswers answers;
    ui::MainWindow* main = app.mainWindow();

    main->mnuPrint->trigger();
    replay.nextSheet();
    QPointer<OutputWindow> first = app.outputWindow();
    const QPoint placed = first->frameGeometry().topLeft();
    answers.typeName(dir.filePath(QStringLiteral("sheet")));
    first->mnuSave->trigger();
    QCOMPARE(answers.dialogs.size(), 1);
    first->move(400, 10);

    QVERIFY(first->close());
    QCOMPARE(app.outputWindow(), nullptr);
    // A new sheet at once, before the closed window is gone.
    main->mnuPrint->trigger();
    OutputWindow* second = app.outputWindow();
    QVERIFY(second && second != first);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());

    QVERIFY(second->isVisible());
    QCOMPARE(second->windowTitle(), QStringLiteral("Test Sheet"));
    QCOMPARE(second->frameGeometry().topLeft(), placed);
    QCOMPARE(second->txtText->toPlainText(), shown(replay.nextSheet()));
    QVERIFY(!second->mnuPrint->isVisible());
    // No name is remembered: "&Save" asks again; cancelling writes nothing.
    answers.cancel();
    second->mnuSave->trigger();
    QCOMPARE(answers.dialogs.size(), 2);
    QCOMPARE(answers.dialogs.last().name, QString());
    QCOMPARE(answers.unexpected, 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("sheet.txt")});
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
    app.mainWindow()->mnuPrint->trigger();
    OutputWindow* window = app.outputWindow();
    if (size.isValid()) window->resize(size);
    QTRY_COMPARE(window->txtText->geometry(), clientArea(window));
    window->showMinimized();
    QTRY_VERIFY(window->isMinimized());
    window->showNormal();
    QTRY_VERIFY(!window->isMinimized());
    QTRY_COMPARE(window->txtText->geometry(), clientArea(window));
    if (size.isValid()) QCOMPARE(window->size(), size);
  }

  // The four commands through Qt's own save dialog: the first "&Save" asks,
  // the next ones do not; "Save As..." and "Append To..." always ask and
  // start from the remembered name; cancelling keeps it; the name is shared.
  void fileCommandsThroughTheSaveDialog() {
    QTemporaryDir dir;
    EngineRandom random(11);
    App app(&random);
    app.start();
    SaveDialogAnswers answers;
    app.mainWindow()->mnuPrint->trigger();
    OutputWindow* window = app.outputWindow();
    const QString sheet = dir.filePath(QStringLiteral("sheet.txt"));
    auto content = [window] {
      return window->txtText->toPlainText().toUtf8().replace("\n", "\r\n") + "\r\n";
    };

    answers.typeName(dir.filePath(QStringLiteral("sheet")));
    window->mnuSave->trigger();
    QCOMPARE(answers.dialogs.size(), 1);
    const SaveDialogAnswers::DialogSeen& dialog = answers.dialogs.first();
    QCOMPARE(dialog.title, QStringLiteral("Save Drop Table As..."));
    QCOMPARE(dialog.filters, QStringList{QStringLiteral("*.txt")});
    QVERIFY(dialog.saving);
    QVERIFY(dialog.modal);
    const QByteArray first = content();
    QCOMPARE(readAll(sheet), first);

    // Edited, saved again without a question: replaced.
    window->txtText->moveCursor(QTextCursor::End);
    QTest::keyClicks(window->txtText, "edited");
    window->mnuSave->trigger();
    const QByteArray edited = content();
    QVERIFY(edited.endsWith("edited\r\n"));
    QCOMPARE(readAll(sheet), edited);

    window->mnuAppend->trigger();
    QCOMPARE(readAll(sheet), edited + edited);
    QCOMPARE(answers.dialogs.size(), 1);

    // "Save As..." asks, starting from the remembered file; cancelled, it
    // writes nothing and the next "&Save" goes to the same file.
    answers.cancel();
    window->mnuSaveAs->trigger();
    QCOMPARE(answers.dialogs.size(), 2);
    QCOMPARE(answers.dialogs.last().name, QStringLiteral("sheet"));
    QCOMPARE(answers.dialogs.last().directory, QDir(dir.path()).absolutePath());
    QCOMPARE(readAll(sheet), edited + edited);
    window->mnuSave->trigger();
    QCOMPARE(answers.dialogs.size(), 2);
    QCOMPARE(readAll(sheet), edited);
    // An existing file is replaced without a question.
    answers.typeName(sheet);
    window->mnuSaveAs->trigger();
    QCOMPARE(answers.dialogs.size(), 3);
    QCOMPARE(readAll(sheet), edited);

    // "Append To..." another file; "&Save" then replaces that file. An upper
    // case ending is no ending.
    answers.typeName(dir.filePath(QStringLiteral("other.TXT")));
    window->mnuAppendTo->trigger();
    const QString other = dir.filePath(QStringLiteral("other.TXT.txt"));
    QCOMPARE(readAll(other), edited);
    window->mnuAppend->trigger();
    QCOMPARE(readAll(other), edited + edited);
    window->mnuSave->trigger();
    QCOMPARE(readAll(other), edited);
    QCOMPARE(answers.dialogs.size(), 4);
    QCOMPARE(answers.unexpected, 0);
    QCOMPARE(answers.messages.size(), 0);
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
    SaveDialogAnswers answers;
    app.mainWindow()->mnuPrint->trigger();
    OutputWindow* window = app.outputWindow();
    QPlainTextEdit* text = window->txtText;

    text->selectAll();
    typeText(text, QStringLiteral("Gr\u00fc\u00dfe \u20ac"));
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, QStringLiteral("zwei"));
    QTest::keyClick(text, Qt::Key_Return, Qt::ShiftModifier);  // a line break within
    typeText(text, QStringLiteral("drei\u00a0vier"));
    answers.typeName(dir.filePath(QStringLiteral("typed")));
    window->mnuSaveAs->trigger();
    const QString path = dir.filePath(QStringLiteral("typed.txt"));
    QCOMPARE(readAll(path), QByteArray("Gr\xc3\xbc\xc3\x9f"
                                       "e \xe2\x82\xac\r\nzwei\r\ndrei\xc2\xa0vier\r\n"));

    text->selectAll();
    QTest::keyClick(text, Qt::Key_Delete);
    window->mnuSave->trigger();
    QCOMPARE(readAll(path), QByteArray("\r\n"));
    QCOMPARE(answers.dialogs.size(), 1);
  }

  // A write that fails is reported in a message box over the output window;
  // the remembered name stays, so "&Save" tries the same file again.
  void failedSaveShowsAMessage() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sheet.txt/inside")));
    EngineRandom random(6);
    App app(&random);
    app.start();
    SaveDialogAnswers answers;
    app.mainWindow()->mnuPrint->trigger();
    OutputWindow* window = app.outputWindow();

    answers.typeName(dir.filePath(QStringLiteral("sheet")));
    window->mnuSaveAs->trigger();
    QCOMPARE(answers.messages.size(), 1);
    const SaveDialogAnswers::MessageSeen& message = answers.messages.first();
    QCOMPARE(message.title, QStringLiteral("Save Failed"));
    QCOMPARE(message.icon, QMessageBox::Warning);
    QCOMPARE(message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(message.text, "The test sheet could not be written to\n" +
                               dir.filePath(QStringLiteral("sheet.txt")) + "\nIs a directory");

    window->mnuSave->trigger();
    QCOMPARE(answers.dialogs.size(), 1);
    QCOMPARE(answers.messages.size(), 2);
    QCOMPARE(answers.messages.last().text, message.text);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("sheet.txt/inside"))).isDir());
    QVERIFY(window->isVisible());
  }
};

SUMBREEZE_TEST(OutputWindowTest)
#include "output_window_test.moc"
