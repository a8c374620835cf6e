// SPDX-License-Identifier: GPL-3.0-or-later
// frmPrintOutput, the window that holds a test sheet: one editable text box
// filling it, and a File menu to save or append the sheet to a text file.
#pragma once

#include <QMainWindow>
#include <QPlainTextEdit>
#include <optional>

class QAction;
class QMenu;

namespace sumbreeze::ui {

class OutputWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit OutputWindow(QWidget* parent = nullptr);

  QPlainTextEdit* txtText = nullptr;
  QMenu* mnuFile = nullptr;
  QAction* mnuPrint = nullptr;
  QAction* mnuseparate1 = nullptr;
  QAction* mnuSave = nullptr;
  QAction* mnuSaveAs = nullptr;
  QAction* mnuseparate2 = nullptr;
  QAction* mnuAppend = nullptr;
  QAction* mnuAppendTo = nullptr;

  // The text of txtText as the learner sees it, every line end a "\n".
  QString sheetText() const;

  // Shows the save dialog (CommonDialog1), starting from `name` when there is
  // one. Returns the confirmed full path, or nothing when cancelled.
  std::optional<QString> askForFileName(const QString& name);

 signals:
  // The learner closed the window: it, its sheet and its remembered name are
  // discarded (the window deletes itself).
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace sumbreeze::ui
