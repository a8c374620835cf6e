// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/message_box.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>

namespace sumbreeze::ui {
namespace {

QMessageBox::Icon iconOf(Message::Icon icon) {
  switch (icon) {
    case Message::Icon::Information: return QMessageBox::Information;
    case Message::Icon::Warning: return QMessageBox::Warning;
    case Message::Icon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// A message box whose question has no answer for Escape and the close box:
// a Yes/No question has no Cancel, so they leave it open until Yes or No is
// chosen (the box would otherwise take No for them).
class MessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;
  bool question = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (question && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
      event->accept();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    if (question) {
      event->ignore();
      return;
    }
    QMessageBox::closeEvent(event);
  }
};

// The message box closed last, kept hidden until the next one closes. A
// screen reader hears that a box has closed only once the window manager has
// given the keys to another window, after the box is hidden, and then asks
// about it; a box destroyed at once answers every question with an error
// (Orca 48 asks some 850 times, each a warning of Qt's bridge). Not when the
// next one opens: the "TIME'S UP!" message is followed by the question at
// once. Its parent still ends it with itself.
QPointer<QMessageBox> closedLast;

}  // namespace

bool showMessage(QWidget* parent, const Message& message) {
  const bool yesNo = message.buttons == Message::Buttons::YesNo;
  auto* made = new MessageBox(iconOf(message.icon), QString::fromStdString(message.title),
                              QString::fromStdString(message.text),
                              yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
  MessageBox& box = *made;
  box.setObjectName(QStringLiteral("messageBox"));
  box.setTextFormat(Qt::PlainText);
  // Enter answers Yes, and Yes has the keys, in whichever order the
  // desktop's button layout puts the buttons (GNOME's puts No first). No
  // close box, as a question without Cancel has none.
  box.question = yesNo;
  box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
  if (yesNo) {
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint);
  }
  // What a screen reader adds to the text, heard with the button that has
  // the keys when the box opens; nothing of it shows.
  if (!message.heard.empty()) {
    box.defaultButton()->setAccessibleDescription(QString::fromStdString(message.heard));
  }
  // A message box sizes itself to its text; a short text would cut off a
  // longer title ("Exceeded Maximum Value Limit"). Keep room for the title
  // and the title bar's buttons, reckoned with a margin for the window
  // manager's larger title font.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const int titleWidth = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle());
    grid->addItem(new QSpacerItem(titleWidth * 5 / 4 + 120, 0, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  const bool yes = box.exec() == QMessageBox::Yes;
  delete closedLast;
  closedLast = made;
  return yes;
}

}  // namespace sumbreeze::ui
