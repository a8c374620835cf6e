// SPDX-License-Identifier: GPL-3.0-or-later
// A label for a number that must always be read whole: a count, the clock,
// an operand.
#pragma once

#include <QLabel>

namespace sumbreeze::ui {

// Shows its text in the declared font when the text fits the label's width,
// and otherwise in the largest smaller size of that font that fits, so no
// digit is ever cut off (a count of millions, a clock of hours, a face wider
// than the one the label was made for). A label that reaches beyond its
// parent's edge lays its text out in the part that shows.
class FittedLabel : public QLabel {
  Q_OBJECT

 public:
  FittedLabel(const QFont& declared, QWidget* parent);

  void showText(const QString& text);

  // A new declared font (the window shown at another size), fitted at once.
  void setDeclaredFont(const QFont& declared);

  // While held, the label measures nothing (measuring loads its font) and
  // shows its text in the declared font; let go, it fits it at once.
  void holdFitting(bool held);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void fit();

  QFont declared_;
  bool held_ = false;
};

}  // namespace sumbreeze::ui
