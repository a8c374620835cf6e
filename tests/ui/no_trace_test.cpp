// SPDX-License-Identifier: GPL-3.0-or-later
// The program keeps nothing between runs: running it, saving a test sheet
// through "Save As..." and "Append To..." and quitting leaves the user's home
// folder exactly as it was (the save dialog's recent places included).
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "controls.h"
#include "drill/random_source.h"
#include "modal_answers.h"
#include "save_dialog.h"
#include "ui/app.h"

using namespace sumbreeze;
using namespace sumbreeze::test;

namespace {

// A home folder of its own for the whole program, made before Qt starts.
QTemporaryDir* home = nullptr;

// Everything below `folder`, with sizes and times, hidden files included.
QStringList contents(const QString& folder) {
  QStringList found;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo file(it.next());
    found << QStringLiteral("%1 %2 %3")
                 .arg(file.filePath())
                 .arg(file.size())
                 .arg(file.lastModified().toMSecsSinceEpoch());
  }
  found.sort();
  return found;
}

}  // namespace

class NoTraceTest : public QObject {
  Q_OBJECT

 public:
  // Before the application object is made: HOME is a fresh folder, and the
  // places Qt would otherwise take from the environment fall back to it.
  static void initMain() {
    home = new QTemporaryDir;
    qputenv("HOME", home->path().toUtf8());
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
      qunsetenv(name);
    }
  }

 private slots:
  void homeStaysAsItWas() {
    QVERIFY(home && home->isValid());
    QVERIFY(QDir(home->path()).mkpath(QStringLiteral(".config")));  // as on any desktop
    const QStringList before = contents(home->path());
    QTemporaryDir elsewhere;

    {
      EngineRandom random(3);
      auto app = startApp(random);
      ModalAnswers answers;
      choose(mainWindow(*app), "mnuPrint");
      QMainWindow* output = outputWindow(*app);
      answers.expect(typeName(elsewhere.filePath(QStringLiteral("saved"))));
      choose(output, "mnuSaveAs");
      QTRY_VERIFY(QFileInfo::exists(elsewhere.filePath(QStringLiteral("saved.txt"))));
      answers.expect(typeName(elsewhere.filePath(QStringLiteral("appended"))));
      choose(output, "mnuAppendTo");
      QTRY_VERIFY(QFileInfo::exists(elsewhere.filePath(QStringLiteral("appended.txt"))));
      QVERIFY(answers.allAnswered());
      choose(mainWindow(*app), "mnuQuit");
      QVERIFY(app->ended());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(contents(home->path()), before);
  }
};

QTEST_MAIN(NoTraceTest)
#include "no_trace_test.moc"
