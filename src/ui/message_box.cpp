#include "ui/message_box.h"

#include <QMessageBox>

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
  return box.exec() == QMessageBox::Yes;
}

}  // namespace sumbreeze::ui
