// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the four file commands that need no file: when to ask, which
// file a name is written to, and the bytes that are written.
#include "testsheet/sheet_file.h"

#include <QTest>

using namespace sumbreeze;

// Data-driven Qt Test checks of four functions behind the sheet window's file commands.
// AsksForFile decides whether a file dialog is needed. PrepareFileWrite turns a command, the
// window state and an optional confirmed name into a FileWrite. CompletedFileName adds the ".txt"
// ending, and FileContent converts line ends. Each test slot has a matching _data slot whose rows
// QTest runs one by one; the metatype declaration lets FileCommand values be a column in those
// rows.
Q_DECLARE_METATYPE(sumbreeze::FileCommand)

class SheetFileTest : public QObject {
  Q_OBJECT

 private slots:
  // Save and Append ask only when no name is remembered, while Save As and Append To ask in every
  // row, whether or not a name is remembered.
  void asksForFile_data() {
    QTest::addColumn<FileCommand>("command");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<bool>("asks");
    QTest::newRow("Save, no name") << FileCommand::Save << "" << true;
    QTest::newRow("Save, a name") << FileCommand::Save << "/tmp/a" << false;
    QTest::newRow("Append, no name") << FileCommand::Append << "" << true;
    QTest::newRow("Append, a name") << FileCommand::Append << "/tmp/a" << false;
    QTest::newRow("Save As, no name") << FileCommand::SaveAs << "" << true;
    QTest::newRow("Save As, a name") << FileCommand::SaveAs << "/tmp/a" << true;
    QTest::newRow("Append To, no name") << FileCommand::AppendTo << "" << true;
    QTest::newRow("Append To, a name") << FileCommand::AppendTo << "/tmp/a" << true;
  }
  void asksForFile() {
    QFETCH(FileCommand, command);
    QFETCH(QString, remembered);
    QFETCH(bool, asks);
    // Only rememberedName is set; every other field keeps its default, so the answer can depend
    // only on the command and that name.
    SheetWindowState window;
    window.rememberedName = remembered.toStdString();
    QCOMPARE(AsksForFile(command, window), asks);
  }

  // The window thread's part of a command: a confirmed name is remembered as
  // confirmed, and the write takes the completed name, the content and the
  // mode, leaving the sheet as it was.
  void prepareFileWrite_data() {
    QTest::addColumn<FileCommand>("command");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("confirmed");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("replace");
    QTest::newRow("Save, asked") << FileCommand::Save << "" << true << "/d/sheet"
                                 << "/d/sheet.txt" << true;
    QTest::newRow("Save, remembered") << FileCommand::Save << "/d/old" << false << ""
                                      << "/d/old.txt" << true;
    QTest::newRow("Save As, a new name") << FileCommand::SaveAs << "/d/old" << true << "/d/new.txt"
                                         << "/d/new.txt" << true;
    QTest::newRow("Append, remembered") << FileCommand::Append << "/d/a.txt" << false << ""
                                        << "/d/a.txt" << false;
    // "/d/new.TXT" gets ".txt" added because the ending check is case-sensitive, and append mode
    // means replace is false.
    QTest::newRow("Append To, a new name")
        << FileCommand::AppendTo << "/d/old" << true << "/d/new.TXT"
        << "/d/new.TXT.txt" << false;
  }
  // The text "a\nb" has one LF and no final line end, so the expected bytes "a\r\nb\r\n" come from
  // two steps: the LF becomes CR LF, and the content adds one more CR LF at the end.
  void prepareFileWrite() {
    QFETCH(FileCommand, command);
    QFETCH(QString, remembered);
    QFETCH(bool, asked);
    QFETCH(QString, confirmed);
    QFETCH(QString, path);
    QFETCH(bool, replace);
    SheetWindowState window{"a\nb", remembered.toStdString(), 3};
    // When nothing was asked, std::nullopt is passed and the row's confirmed column is ignored;
    // the remembered name is then used.
    const FileWrite write = PrepareFileWrite(
        command, window, asked ? std::make_optional(confirmed.toStdString()) : std::nullopt);
    // The name is remembered exactly as confirmed, without the ending; for example, "/d/sheet" is
    // stored while the write goes to "/d/sheet.txt".
    QCOMPARE(QString::fromStdString(window.rememberedName), asked ? confirmed : remembered);
    QCOMPARE(QString::fromStdString(write.path), path);
    QCOMPARE(write.replace, replace);
    QCOMPARE(QByteArray::fromStdString(write.bytes), QByteArray("a\r\nb\r\n"));
    // The sheet text stays in its LF form; only the written bytes get CR LF.
    QCOMPARE(window.text, std::string("a\nb"));
  }

  // Only exactly ".txt" at the very end counts as the ending.
  void completedFileName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("no ending") << "/home/a/sheet"
                               << "/home/a/sheet.txt";
    QTest::newRow("ending kept") << "/home/a/sheet.txt"
                                 << "/home/a/sheet.txt";
    QTest::newRow("upper case is not the ending") << "/home/a/sheet.TXT"
                                                  << "/home/a/sheet.TXT.txt";
    QTest::newRow("mixed case") << "/home/a/sheet.Txt"
                                << "/home/a/sheet.Txt.txt";
    QTest::newRow("no dot") << "/home/a/sheettxt"
                            << "/home/a/sheettxt.txt";
    QTest::newRow("ending earlier in the name") << "/home/a/sheet.txt.bak"
                                                << "/home/a/sheet.txt.bak.txt";
    QTest::newRow("ending of a folder") << "/home/a.txt/sheet"
                                        << "/home/a.txt/sheet.txt";
    // The name ends with a blank rather than ".txt", so the ending is added after the blank.
    QTest::newRow("trailing blank") << "/home/a/sheet.txt "
                                    << "/home/a/sheet.txt .txt";
    // ".txt" already ends with the ending and is kept as is, while "txt" is shorter than the
    // ending and gets it added.
    QTest::newRow("only the ending") << ".txt"
                                     << ".txt";
    QTest::newRow("shorter than the ending") << "txt"
                                             << "txt.txt";
    // The name makes a round trip through toStdString as UTF-8, so the non-ASCII letters must
    // survive into the completed name.
    QTest::newRow("non-ASCII name") << "/home/a/Übung"
                                    << "/home/a/Übung.txt";
  }
  void completedFileName() {
    QFETCH(QString, name);
    QFETCH(QString, file);
    QCOMPARE(QString::fromStdString(CompletedFileName(name.toStdString())), file);
  }

  // Every line end becomes CR LF, whichever way the text box or the learner
  // made it; the content adds one more CR LF. Other bytes (UTF-8 of what was
  // typed) pass unchanged.
  void content_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty text: only CR LF") << QByteArray() << QByteArray("\r\n");
    QTest::newRow("CR LF kept") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n\r\n");
    QTest::newRow("LF") << QByteArray("a\nb") << QByteArray("a\r\nb\r\n");
    QTest::newRow("CR alone") << QByteArray("a\rb") << QByteArray("a\r\nb\r\n");
    // Only CR followed by LF forms one line end; LF followed by CR is counted as two, so "a\n\rb"
    // gives two CR LF pairs before b.
    QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb\r\n");
    QTest::newRow("empty lines") << QByteArray("\n\n\n") << QByteArray("\r\n\r\n\r\n\r\n");
    // A lone CR at the end becomes CR LF, and then the content's extra CR LF follows it.
    QTest::newRow("CR at the end") << QByteArray("a\r") << QByteArray("a\r\n\r\n");
    QTest::newRow("UTF-8 unchanged") << QByteArray(
                                            "Gr\xc3\xbc\xc3\x9f"
                                            "e \xe2\x82\xac\n")
                                     << QByteArray(
                                            "Gr\xc3\xbc\xc3\x9f"
                                            "e \xe2\x82\xac\r\n\r\n");
    // The explicit lengths 5 and 7 keep the embedded NUL in both arrays; the char-pointer
    // constructor without a length would stop at it.
    QTest::newRow("tab and NUL unchanged")
        << QByteArray("a\tb\0c", 5) << QByteArray("a\tb\0c\r\n", 7);
  }
  void content() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(QByteArray::fromStdString(FileContent(text.toStdString())), bytes);
  }
};

// QTEST_APPLESS_MAIN gives this file its own main, which runs the test class without creating a
// QApplication.
QTEST_APPLESS_MAIN(SheetFileTest)
#include "sheet_file_test.moc"
