// SPDX-License-Identifier: GPL-3.0-or-later
// Answering the output window's save dialog (CommonDialog1) as the learner
// does, for the window tests.
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include "controls.h"
#include "modal_answers.h"

namespace sumbreeze::test {

// What the save dialog showed when it opened.
struct DialogSeen {
  QString title;
  QStringList filters;
  bool saving = false;
  bool modal = false;
  QString directory;
  QString name;  // the name box when the dialog opened
};

// The save dialog a handler was given, with what it shows noted in `seen`.
inline QFileDialog* saveDialog(QWidget* modal, DialogSeen* seen) {
  auto* dialog = qobject_cast<QFileDialog*>(modal);
  if (!dialog) {
    QTest::qFail(qPrintable(QStringLiteral("%1 where the save dialog was expected")
                                .arg(modal->metaObject()->className())),
                 __FILE__, __LINE__);
    throw MissingControl("no save dialog");
  }
  if (seen) {
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    *seen = {dialog->windowTitle(),
             dialog->nameFilters(),
             dialog->acceptMode() == QFileDialog::AcceptSave,
             dialog->isModal(),
             dialog->directory().absolutePath(),
             box ? box->text() : QString()};
  }
  return dialog;
}

// Where a key the learner presses goes: to the list of completions while it
// is open (it has the keyboard then, and hands the keys to the name box),
// else to the name box.
inline void pressKey(QLineEdit* box, Qt::Key key, const QString& text = {}) {
  QWidget* popup = QApplication::activePopupWidget();
  QTest::sendKeyEvent(QTest::Click, popup ? popup : box, key, text, Qt::NoModifier);
}

// Types a name into the save dialog's name box key by key, and presses
// Enter, as the learner's keys come: the list of completions that typing
// opens stays open, and takes the keys.
inline void typeNameKeys(QLineEdit* box, const QString& name) {
  for (const QChar c : name) {
    pressKey(box, c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown, c);
  }
  pressKey(box, Qt::Key_Return);
}

// Chooses a file in the save dialog as the learner does: goes to its folder,
// types its name into the name box and presses Enter.
inline ModalAnswers::Handler typeName(const QString& path, DialogSeen* seen = nullptr) {
  return [path, seen](QWidget* modal) {
    QFileDialog* dialog = saveDialog(modal, seen);
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(box);
    const QFileInfo file(path);
    dialog->setDirectory(file.absolutePath());
    // The learner types into the name box, so the dialog is the active
    // window (as the desktop makes it) and the box has the focus (typing
    // then also drops the file the dialog had selected).
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    box->setFocus();
    box->selectAll();
    typeNameKeys(box, file.fileName());
  };
}

// Cancels the save dialog.
inline ModalAnswers::Handler cancel(DialogSeen* seen = nullptr) {
  return [seen](QWidget* modal) { saveDialog(modal, seen)->reject(); };
}

}  // namespace sumbreeze::test
