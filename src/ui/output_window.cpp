// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/output_window.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextDocument>

#include "ui/fit.h"
#include "ui/menus.h"
#include "ui/style.h"
#include "ui/twips.h"

namespace sumbreeze::ui {

// The save dialog, CommonDialog1: always Qt's own dialog, which writes no
// recent places anywhere; and the name typed is the name chosen, quotes and
// all (the dialog itself reads "a" "b" as a list of two names and would
// return the first).
class OutputWindow::SaveDialog : public QFileDialog {
 public:
  explicit SaveDialog(QWidget* parent)
      : QFileDialog(parent, QString::fromLatin1(kSaveDialogTitle)) {
    setObjectName(QStringLiteral("CommonDialog1"));
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // The program replaces and appends without asking.
    setOption(QFileDialog::DontConfirmOverwrite);
  }

  // Opens the dialog, starting from `name` when there is one (else with an
  // empty name box, in the folder it showed last). Returns the confirmed
  // full path.
  std::optional<QString> ask(const QString& name) {
    typed_.clear();
    setNameFilter(QString::fromLatin1(kSaveDialogPattern));
    if (!name.isEmpty()) {
      selectFile(name);
    } else if (QLineEdit* box = nameBox()) {
      box->clear();
    }
    if (exec() != QDialog::Accepted || chosen().isEmpty()) return std::nullopt;
    return chosen();
  }

 private:
  // The box the name is typed into (Qt's own dialog names it).
  QLineEdit* nameBox() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

 protected:
  // The list of completions that typing a name opens closes with the dialog,
  // before the dialog hides: while a popup is open Qt sets aside the change
  // of the active window, and the output window would get the keys from the
  // window manager without Qt's widgets knowing it (typing then went
  // nowhere).
  void done(int result) override {
    const QLineEdit* box = nameBox();
    if (QCompleter* completer = box ? box->completer() : nullptr) completer->popup()->hide();
    QFileDialog::done(result);
  }

  void accept() override {
    const QLineEdit* box = nameBox();
    const QString typed = box ? box->text() : QString();
    if (!typed.contains(u'"')) {
      QFileDialog::accept();
      return;
    }
    typed_ = directory().absoluteFilePath(typed);
    QDialog::accept();
  }

 private:
  // The confirmed full path.
  QString chosen() const { return typed_.isEmpty() ? selectedFiles().value(0) : typed_; }

  QString typed_;
};

QSize OutputWindow::declaredClient() { return {4230, 5280}; }

OutputWindow::OutputWindow(double factor, QWidget* parent) : QMainWindow(parent), factor_(factor) {
  const Scaled at(factor);
  setObjectName(QStringLiteral("frmPrintOutput"));
  setWindowTitle(QStringLiteral("Test Sheet"));
  // Closing the window discards it with its sheet and its remembered name.
  setAttribute(Qt::WA_DeleteOnClose);

  // The text box is the whole client area, at every size of the window.
  txtText = new QPlainTextEdit(this);
  txtText->setObjectName(QStringLiteral("txtText"));
  // A proportional face: the sheet's columns line up exactly only in the
  // saved file, here they drift a little. The window's width is made for
  // this face; a fixed-pitch face of the same size would show six of the ten
  // problems of a row instead of nine.
  txtText->setFont(sansSerifFont(at.points(9.75), false));
  txtText->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtText->setFrameShape(QFrame::NoFrame);
  txtText->setAccessibleName(QStringLiteral("Test sheet"));
  // Black on white, as declared, whatever the desktop's colours.
  QPalette sheetColours = txtText->palette();
  sheetColours.setColor(QPalette::Base, colour::kWhite);
  txtText->setPalette(sheetColours);
  paintText(txtText, colour::kBlack);
  setCentralWidget(txtText);
  connect(txtText, &QPlainTextEdit::textChanged, this, [this] { emit sheetEdited(sheetText()); });

  QMenu* mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
  mnuFile->setObjectName(QStringLiteral("mnuFile"));
  mnuFile->menuAction()->setObjectName(QStringLiteral("mnuFile"));
  auto item = [this, mnuFile](const char* name, const char* caption) {
    QAction* action = mnuFile->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
  };
  auto command = [this, item](const char* name, const char* caption, FileCommand chosen) {
    connect(item(name, caption), &QAction::triggered, this,
            [this, chosen] { emit fileCommandChosen(chosen); });
  };
  auto separator = [mnuFile](const char* name) {
    mnuFile->addSeparator()->setObjectName(QString::fromLatin1(name));
  };
  // With "&Print" hidden the menu still begins with its separator line, with
  // room above it to be seen apart from the menu's border.
  mnuFile->setSeparatorsCollapsible(false);
  mnuFile->setContentsMargins(0, screenPixels(4), 0, 0);
  mnuPrint = item("mnuPrint", "&Print");
  separator("mnuseparate1");
  command("mnuSave", "&Save", FileCommand::Save);
  command("mnuSaveAs", "Save As...", FileCommand::SaveAs);
  separator("mnuseparate2");
  command("mnuAppend", "Append", FileCommand::Append);
  command("mnuAppendTo", "Append To...", FileCommand::AppendTo);

  addMenuKey(this);

  scaleMenuBar(menuBar(), factor, at.twips(declaredClient().width()));
  resize(at.size(declaredClient().width(), declaredClient().height())
             .grownBy({0, menuBar()->sizeHint().height(), 0, 0}));
  // Fit the text box now, not only when the window is first shown.
  layout()->activate();
}

void OutputWindow::showState(const SheetWindowState& state) {
  mnuPrint->setVisible(state.printItemShown);
  mnuPrint->setEnabled(state.printItemShown);
  if (shownSheet_ == state.sheetNumber) return;
  shownSheet_ = state.sheetNumber;
  const QSignalBlocker blocker(txtText);
  txtText->setPlainText(
      QString::fromStdString(state.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void OutputWindow::bringToFront() {
  // A minimised window comes back, so that the new sheet is seen.
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

QString OutputWindow::sheetText() const {
  // The raw text keeps what was typed (a no-break space stays one); only the
  // separators between paragraphs and lines become line ends.
  QString text = txtText->document()->toRawText();
  for (QChar& c : text) {
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
  }
  return text;
}

void OutputWindow::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  if (event->isAccepted()) emit closed();
}

std::optional<QString> OutputWindow::askForFileName(const QString& name) {
  // One dialog for the window's life: each dialog made afresh kept about
  // 20 KB of memory that never came back.
  if (!saveDialog_) saveDialog_ = new SaveDialog(this);
  // Qt's own size for it is larger than a small screen at a large scale.
  keepWithin(saveDialog_, screen());
  return saveDialog_->ask(name);
}

}  // namespace sumbreeze::ui
