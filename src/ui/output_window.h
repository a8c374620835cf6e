// SPDX-License-Identifier: GPL-3.0-or-later
// frmPrintOutput, the window that holds a test sheet: one editable text box
// filling it, and a File menu to save or append the sheet to a text file.
#pragma once

#include <QMainWindow>
#include <optional>

#include "testsheet/sheet_file.h"
#include "testsheet/sheet_state.h"

class QAction;
class QPlainTextEdit;

namespace sumbreeze::ui {

class OutputWindow : public QMainWindow {
  Q_OBJECT
  // The factor the window is shown at (see fit.h), for tests and tools.
  Q_PROPERTY(double fitFactor READ fitFactor)

 public:
  // Made `factor` times its declared size (1 where it fits its screen, see
  // fit.h): its size, its text's font and its menu bar's.
  explicit OutputWindow(double factor = 1.0, QWidget* parent = nullptr);
  // The client area as declared, in twips (the text box fills it).
  static QSize declaredClient();
  double fitFactor() const { return factor_; }

  // Shows a new sheet when the state holds one it has not shown yet (edits
  // stay until then), and the File menu's Print item as the state says.
  void showState(const SheetWindowState& state);

  // Brings the window to the front, restored if it was minimised.
  void bringToFront();

  // Shows the save dialog (CommonDialog1), starting from `name` when there is
  // one. Returns the confirmed full path, or nothing when cancelled.
  std::optional<QString> askForFileName(const QString& name);

 signals:
  // The learner changed the text: the whole text, every line end a "\n".
  void sheetEdited(const QString& text);
  void fileCommandChosen(sumbreeze::FileCommand command);
  // The learner closed the window: it, its sheet and its remembered name are
  // discarded (the window deletes itself).
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // The text of txtText as the learner sees it, every line end a "\n".
  QString sheetText() const;

  class SaveDialog;

  QPlainTextEdit* txtText = nullptr;
  QAction* mnuPrint = nullptr;
  SaveDialog* saveDialog_ = nullptr;
  int shownSheet_ = -1;
  double factor_;
};

}  // namespace sumbreeze::ui
