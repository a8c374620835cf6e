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

ModalAnswers::Handler typeName(const QString& path, DialogSeen* seen) {
  return [path, seen](QWidget* modal) {
    QFileDialog* dialog = saveDialog(modal, seen);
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
  };
}

ModalAnswers::Handler cancel(DialogSeen* seen) {
  return [seen](QWidget* modal) { saveDialog(modal, seen)->reject(); };
}

}  // namespace sumbreeze::test
