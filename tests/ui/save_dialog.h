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
QFileDialog* saveDialog(QWidget* modal, DialogSeen* seen);

// Where a key the learner presses goes: to the list of completions while it
// is open (it has the keyboard then, and hands the keys to the name box),
// else to the name box.
void pressKey(QLineEdit* box, Qt::Key key, const QString& text = {});

// Types a name into the save dialog's name box key by key, and presses
// Enter, as the learner's keys come: the list of completions that typing
// opens stays open, and takes the keys.
void typeNameKeys(QLineEdit* box, const QString& name);

// Chooses a file in the save dialog as the learner does: goes to its folder,
// types its name into the name box and presses Enter.
ModalAnswers::Handler typeName(const QString& path, DialogSeen* seen = nullptr);

// Cancels the save dialog.
ModalAnswers::Handler cancel(DialogSeen* seen = nullptr);

}  // namespace sumbreeze::test
