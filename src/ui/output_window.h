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

  // Shows the save dialog (CommonDialog1), starting from `name` when there is
  // one. Returns the confirmed full path, or nothing when cancelled.
  std::optional<QString> askForFileName(const QString& name);
};

}  // namespace sumbreeze::ui
