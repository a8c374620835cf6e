// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/score_window.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>

#include "drill/text_rules.h"
#include "ui/fitted_label.h"
#include "ui/icons.h"
#include "ui/style.h"
#include "ui/twips.h"

namespace sumbreeze::ui {
namespace {

QGroupBox* countFrame(QWidget* parent, const char* name, const char* caption, int left,
                      const QColor& colour) {
  auto* frame = new QGroupBox(QString::fromLatin1(caption), parent);
  frame->setObjectName(QString::fromLatin1(name));
  frame->setGeometry(twipsRect(left, 120, 1575, 1335));
  frame->setFont(serifFont(12, true));
  paintBackground(frame, colour);
  return frame;
}

FittedLabel* countLabel(QGroupBox* frame, const char* name, int height, const QColor& colour,
                        const char* description) {
  auto* label = new FittedLabel(serifFont(36, false), frame);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(twipsRect(120, 360, 1335, height));
  label->showText(QStringLiteral("0"));
  label->setAlignment(Qt::AlignRight | Qt::AlignTop);
  label->setAccessibleDescription(QString::fromLatin1(description));
  paintBackground(label, colour);
  return label;
}

FittedLabel* clockLabel(QWidget* parent, const char* name, const char* caption, int left,
                        int width) {
  auto* label = new FittedLabel(serifFont(12, true), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(twipsRect(left, 1560, width, 375));
  label->showText(QString::fromLatin1(caption));
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  paintBackground(label, colour::kBlack);
  paintText(label, colour::kWhite);
  return label;
}

QString text(const std::string& value) { return QString::fromStdString(value); }

// The score window is a window of its own to a screen reader, named by its
// title, as the other windows are (a plain widget would be a "filler").
QAccessibleInterface* scoreWindowAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(ScoreWindow::staticMetaObject.className())) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

ScoreWindow::ScoreWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  static const bool accessible = [] {
    QAccessible::installFactory(scoreWindowAccessible);
    return true;
  }();
  Q_UNUSED(accessible);
  setObjectName(QStringLiteral("frmScore"));
  setWindowTitle(QStringLiteral("Score"));
  setWindowIcon(iconOf(IconKind::Score));
  resize(twipsSize(3690, 2025));
  paintBackground(this, colour::kBlack);

  fraCorrect = countFrame(this, "fraCorrect", "Correct", 120, colour::kLightGreen);
  lblCorrect = countLabel(fraCorrect, "lblCorrect", 735, colour::kLightGreen, "Correct answers");
  fraWrong = countFrame(this, "fraWrong", "Wrong", 1920, colour::kLightRed);
  lblWrong = countLabel(fraWrong, "lblWrong", 855, colour::kLightRed, "Wrong answers");

  lblMinutes = clockLabel(this, "lblMinutes", "4", 2760, 255);
  lblMinutes->setAccessibleDescription(QStringLiteral("Clock minutes"));
  lblColon = clockLabel(this, "lblColon", ":", 3000, 135);
  lblSeconds = clockLabel(this, "lblSeconds", "00", 3120, 375);
  lblSeconds->setAccessibleDescription(QStringLiteral("Clock seconds"));
}

void ScoreWindow::showState(const DrillState& state) {
  lblCorrect->showText(text(DecimalText(state.score.correct)));
  lblWrong->showText(text(DecimalText(state.score.wrong)));
  lblMinutes->showText(text(DecimalText(state.clock.minutes)));
  lblSeconds->showText(text(TwoDigitText(state.clock.seconds)));
}

void ScoreWindow::closeEvent(QCloseEvent* event) {
  // Closing the score window ends the program; the app decides how.
  event->ignore();
  emit closeRequested();
}

}  // namespace sumbreeze::ui
