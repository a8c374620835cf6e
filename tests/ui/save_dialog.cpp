// SPDX-License-Identifier: GPL-3.0-or-later
// Answering the save dialog (save_dialog.h), compiled once for every test program.
#include "save_dialog.h"

namespace sumbreeze::test {

QFileDialog* saveDialog(QWidget* modal, DialogSeen* seen) {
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

void pressKey(QLineEdit* box, Qt::Key key, const QString& text) {
  QWidget* popup = QApplication::activePopupWidget();
  QTest::sendKeyEvent(QTest::Click, popup ? popup : box, key, text, Qt::NoModifier);
}

void typeNameKeys(QLineEdit* box, const QString& name) {
  for (const QChar c : name) {
    pressKey(box, c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown, c);
  }
  pressKey(box, Qt::Key_Return);
}

ModalAnswers::Handler typeName(const QString& path, DialogSeen* seen) {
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

ModalAnswers::Handler cancel(DialogSeen* seen) {
  return [seen](QWidget* modal) { saveDialog(modal, seen)->reject(); };
}

}  // namespace sumbreeze::test
