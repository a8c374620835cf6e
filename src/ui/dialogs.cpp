// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "ui/fit.h"
#include "ui/icons.h"
#include "ui/style.h"
#include "ui/twips.h"

namespace sumbreeze::ui {
namespace {

// Sets the object name from a Latin-1 string and the geometry, then hands back the same widget, so
// each control can be made, named and placed in one expression.
template <typename Widget>
Widget* place(Widget* widget, const char* name, QRect geometry) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(geometry);
  return widget;
}

// AlignTop is always added to the caller's alignment, so wrapped lines start at the label's top
// whatever horizontal alignment is asked for; the parent owns the new label.
QLabel* label(QWidget* parent, const char* name, const char* text, QRect geometry, QFont font,
              Qt::Alignment alignment) {
  auto* widget = place(new QLabel(QString::fromLatin1(text), parent), name, geometry);
  widget->setFont(font);
  widget->setAlignment(alignment | Qt::AlignTop);
  widget->setWordWrap(true);
  // Drawn on the window's colour, as if opaque in it, in the declared black.
  paintText(widget, colour::kBlack);
  return widget;
}

QLineEdit* textBox(QWidget* parent, const char* name, const char* text, QRect geometry, QFont font,
                   Qt::Alignment alignment) {
  auto* widget = place(new QLineEdit(QString::fromLatin1(text), parent), name, geometry);
  widget->setFont(font);
  widget->setAlignment(alignment);
  return widget;
}

// Sets the text only when it differs, because setText on a QLineEdit moves the cursor to the end
// and clears its undo history. setText emits textChanged but not textEdited, so the dialogs' edit
// signals, which are connected to textEdited, never echo a value the app itself shows.
void showText(QLineEdit* box, const std::string& value) {
  const QString text = QString::fromStdString(value);
  if (box->text() != text) box->setText(text);
}

// A dialog of fixed size with a close box and nothing else in its title bar.
void fixedBorder(QDialog* dialog, QSize client) {
  // CustomizeWindowHint drops the default hints, so only the title, system menu and close box
  // listed here appear. setFixedSize makes the minimum equal the maximum, which fit.cpp's border
  // check reads as a fixed border.
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  dialog->setFixedSize(client);
}

// The drill dialog's scroll bar as a screen reader hears it: its value is
// the drill number, which the scroll bar holds upside down (the number is its
// maximum minus its value), from 0 at the bottom end up to the maximum.
class DrillNumberBar : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit DrillNumberBar(QScrollBar* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

  // Hands out the value interface so that a screen reader asking for a value gets the drill number
  // rather than the raw scroll position; every other interface comes from the base widget.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return QString::number(number());
    return QAccessibleWidget::text(t);
  }

  QVariant currentValue() const override { return number(); }
  // Inverts the number back into a scroll position: with a maximum of 12, setting 3 puts the bar
  // at 9.
  void setCurrentValue(const QVariant& value) override {
    bar()->setValue(bar()->maximum() - value.toInt());
  }
  // Because number() is the maximum minus the value, the number is largest when the value is at
  // the minimum. At the constructor's range of 0 to 12 this is 12.
  QVariant maximumValue() const override { return bar()->maximum() - bar()->minimum(); }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return bar()->singleStep(); }

 private:
  QScrollBar* bar() const { return static_cast<QScrollBar*>(widget()); }
  int number() const { return bar()->maximum() - bar()->value(); }
};

// Qt asks each installed factory about every object that needs an accessible interface. Returning
// nullptr leaves the object to the other factories and to Qt's own. Only a scroll bar whose object
// name is vscDrill, as DrillDialog names it, gets the inverted view.
QAccessibleInterface* drillNumberBar(const QString& className, QObject* object) {
  if (className != QLatin1String("QScrollBar") ||
      object->objectName() != QLatin1String("vscDrill")) {
    return nullptr;
  }
  return new DrillNumberBar(static_cast<QScrollBar*>(object));
}

}  // namespace

// Swallows Escape, Enter and Return, so QDialog neither rejects the dialog nor presses a default
// button. Every other key goes to QDialog as usual.
void NumberDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return: event->accept(); return;
    default: QDialog::keyPressEvent(event);
  }
}

// Fills the whole client area with background_ on each paint, instead of setting a palette, for
// the reason given in the header.
void NumberDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
}

// Both default flags are cleared so that Enter cannot press the button. A click only emits
// okPressed; the dialog never accepts or closes itself here.
QPushButton* NumberDialog::okButton(const char* name, QRect geometry) {
  auto* button = place(new QPushButton(QStringLiteral("OK"), this), name, geometry);
  button->setAutoDefault(false);
  button->setDefault(false);
  connect(button, &QPushButton::clicked, this, &NumberDialog::okPressed);
  return button;
}

// Width and height of the client area, in twips; the constructor scales them by the factor.
QSize UpperLimitDialog::declaredClient() { return {4065, 1410}; }

UpperLimitDialog::UpperLimitDialog(double factor, QWidget* parent) : NumberDialog(factor, parent) {
  const Scaled at(factor);
  setObjectName(QStringLiteral("frmSetMaxNum"));
  setWindowTitle(QStringLiteral("Set Maximum Number"));
  fixedBorder(this, at.size(declaredClient().width(), declaredClient().height()));
  background_ = colour::kPaleGreen;

  const QFont font = sansSerifFont(at.points(12), true);
  lblSetMaxNum = label(this, "lblSetMaxNum", "Set the Maximum Number used by Sumbreeze (<100):",
                       at.rect(120, 120, 2655, 1095), font, Qt::AlignHCenter);
  txtSetMaxNum =
      textBox(this, "txtSetMaxNum", "12", at.rect(2880, 120, 855, 495), font, Qt::AlignHCenter);
  txtSetMaxNum->setAccessibleName(QStringLiteral("Upper limit"));
  cmdOK = okButton("cmdOK", at.rect(2880, 720, 855, 495));
  cmdOK->setFont(font);
  setTabOrder(txtSetMaxNum, cmdOK);
  // Focus starts in the text box, so the learner can type at once.
  txtSetMaxNum->setFocus();
  connect(txtSetMaxNum, &QLineEdit::textEdited, this, &UpperLimitDialog::limitEdited);
}

void UpperLimitDialog::showState(const UpperLimitDialogState& state) {
  showText(txtSetMaxNum, state.text);
}

QSize DrillDialog::declaredClient() { return {4920, 2115}; }

DrillDialog::DrillDialog(double factor, QWidget* parent) : NumberDialog(factor, parent) {
  // The static initialiser runs once per process, on the first DrillDialog made, so the factory is
  // installed before vscDrill gets its accessible interface and is never installed twice.
  static const bool accessible = [] {
    QAccessible::installFactory(drillNumberBar);
    return true;
  }();
  Q_UNUSED(accessible);
  const Scaled at(factor);
  setObjectName(QStringLiteral("frmDrill"));
  setWindowTitle(QStringLiteral("Drill on..."));
  fixedBorder(this, at.size(declaredClient().width(), declaredClient().height()));
  background_ = colour::kLightCyan;

  const QFont font = sansSerifFont(at.points(12), true);
  lblDrill = label(this, "lblDrill",
                   "Enter the number you wish to drill on:", at.rect(120, 120, 4695, 375), font,
                   Qt::AlignLeft);
  txtDrill = textBox(this, "txtDrill", "1", at.rect(1800, 600, 615, 495), font, Qt::AlignLeft);
  // A spinner for the text box: its top end is the largest number.
  vscDrill = place(new QScrollBar(Qt::Vertical, this), "vscDrill", at.rect(2400, 600, 375, 495));
  // Range 0 to 12 with value 11 gives a drill number of 12 − 11 = 1, matching the text box's "1".
  vscDrill->setRange(0, 12);
  vscDrill->setValue(11);
  vscDrill->setSingleStep(1);
  vscDrill->setPageStep(1);
  vscDrill->setFocusPolicy(Qt::StrongFocus);
  txtDrill->setAccessibleName(QStringLiteral("Drill number"));
  vscDrill->setAccessibleName(QStringLiteral("Drill number"));
  cmdOK = okButton("cmdOK", at.rect(1440, 1320, 1695, 615));
  cmdOK->setFont(font);
  setTabOrder(txtDrill, vscDrill);
  setTabOrder(vscDrill, cmdOK);
  txtDrill->setFocus();
  connect(txtDrill, &QLineEdit::textEdited, this, &DrillDialog::drillEdited);
  // scrolled carries the raw scroll position, not the drill number; the receiver has to invert it.
  connect(vscDrill, &QScrollBar::valueChanged, this, &DrillDialog::scrolled);
}

void DrillDialog::showState(const DrillState& drill, const DrillDialogState& state) {
  showText(txtDrill, drill.drillText);
  // Blocks valueChanged while the app's state is shown, so the update does not come back as a
  // scrolled signal. The range is set before the value so that the new value is not clamped to the
  // old maximum.
  const QSignalBlocker blocker(vscDrill);
  vscDrill->setRange(0, state.scrollMaximum);
  vscDrill->setValue(state.scrollValue);
}

QSize TimeLimitDialog::declaredClient() { return {5265, 2205}; }

TimeLimitDialog::TimeLimitDialog(double factor, QWidget* parent) : NumberDialog(factor, parent) {
  const Scaled at(factor);
  setObjectName(QStringLiteral("frmSetTimer"));
  setWindowTitle(QStringLiteral("Set Time Limit"));
  setWindowIcon(iconOf(IconKind::TimeLimit));
  // A sizable border with minimise and maximise buttons; nothing moves inside.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  // resize rather than setFixedSize, so the user can still change the window's size.
  resize(at.size(declaredClient().width(), declaredClient().height()));
  background_ = colour::kCyan;

  const QFont plain = sansSerifFont(at.points(9.75), false);
  const QFont bold = sansSerifFont(at.points(9.75), true);
  lblCaption = label(this, "lblCaption",
                     "This lets you set the time limit for the timed test.  "
                     "How long do you wish the timed test to be?",
                     at.rect(240, 120, 4815, 735), plain, Qt::AlignLeft);
  txtMinutes = textBox(this, "txtMinutes", "4", at.rect(1080, 960, 735, 375), bold, Qt::AlignRight);
  lblMinutes =
      label(this, "lblMinutes", "Minutes", at.rect(1920, 960, 855, 375), bold, Qt::AlignLeft);
  txtSeconds = textBox(this, "txtSeconds", "00", at.rect(2880, 960, 615, 375), bold, Qt::AlignLeft);
  lblSeconds =
      label(this, "lblSeconds", "Seconds", at.rect(3600, 960, 1095, 375), bold, Qt::AlignLeft);
  txtMinutes->setAccessibleName(QStringLiteral("Minutes"));
  txtSeconds->setAccessibleName(QStringLiteral("Seconds"));
  cmdSetTime = okButton("cmdSetTime", at.rect(2040, 1560, 1215, 495));
  // The desktop's own dialog font, shrunk with the window.
  if (factor != 1.0) cmdSetTime->setFont(scaledFont(QApplication::font(cmdSetTime), factor));
  setTabOrder(txtMinutes, txtSeconds);
  setTabOrder(txtSeconds, cmdSetTime);
  txtMinutes->setFocus();
  connect(txtMinutes, &QLineEdit::textEdited, this, &TimeLimitDialog::minutesEdited);
  connect(txtSeconds, &QLineEdit::textEdited, this, &TimeLimitDialog::secondsEdited);
}

// Both boxes go through showText, so only a box whose text changed is touched, and neither emits
// its edit signal.
void TimeLimitDialog::showState(const TimeLimitDialogState& state) {
  showText(txtMinutes, state.minutesText);
  showText(txtSeconds, state.secondsText);
}

}  // namespace sumbreeze::ui
