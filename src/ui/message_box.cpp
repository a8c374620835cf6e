// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/message_box.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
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

}  // namespace

bool showMessage(QWidget* parent, const Message& message) {
  const bool yesNo = message.buttons == Message::Buttons::YesNo;
  QMessageBox box(iconOf(message.icon), QString::fromStdString(message.title),
                  QString::fromStdString(message.text),
                  yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
  box.setObjectName(QStringLiteral("messageBox"));
  box.setTextFormat(Qt::PlainText);
  // A message box sizes itself to its text; a short text would cut off a
  // longer title ("Exceeded Maximum Value Limit"). Keep room for the title
  // and the title bar's buttons, reckoned with a margin for the window
  // manager's larger title font.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const int titleWidth = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle());
    grid->addItem(new QSpacerItem(titleWidth * 5 / 4 + 120, 0, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  return box.exec() == QMessageBox::Yes;
}

}  // namespace sumbreeze::ui
