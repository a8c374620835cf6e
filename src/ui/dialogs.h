// SPDX-License-Identifier: GPL-3.0-or-later
// The three small modal dialogs: the upper limit (frmSetMaxNum), the drill
// number (frmDrill) and the time limit (frmSetTimer). Each shows what the app
// gives it and tells what the learner types and presses.
#pragma once

#include <QDialog>

#include "drill/drill_state.h"
#include "options/drill_number.h"
#include "options/layouts.h"
#include "options/upper_limit.h"
#include "timing/time_limit.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace sumbreeze::ui {

// A dialog whose OK button is neither default nor cancel button: Enter and
// Escape do nothing; OK is pressed by a click or by the space bar.
class NumberDialog : public QDialog {
  Q_OBJECT
  // The factor the window is shown at (see fit.h), for tests and tools.
  Q_PROPERTY(double fitFactor READ fitFactor)

 public:
  NumberDialog(double factor, QWidget* parent) : QDialog(parent), factor_(factor) {}
  double fitFactor() const { return factor_; }

 signals:
  void okPressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  QPushButton* okButton(const char* name, QRect geometry);

  // The window's colour, painted rather than set in its palette: a palette of
  // its own would give every control of every dialog made afresh a palette of
  // its own too, and the style would cache their pictures anew each time,
  // without end.
  QColor background_;
  double factor_;
};

class UpperLimitDialog : public NumberDialog {
  Q_OBJECT

 public:
  // Made `factor` times its declared size (1 where it fits its screen, see
  // fit.h): geometry and fonts.
  explicit UpperLimitDialog(double factor = 1.0, QWidget* parent = nullptr);
  // The client area as declared, in twips.
  static QSize declaredClient();
  // Where the window stands on the screen, in twips.
  static constexpr Place kPlace{7380, 6240};
  void showState(const UpperLimitDialogState& state);

 signals:
  void limitEdited(const QString& text);

 private:
  QLabel* lblSetMaxNum = nullptr;
  QLineEdit* txtSetMaxNum = nullptr;
  QPushButton* cmdOK = nullptr;
};

class DrillDialog : public NumberDialog {
  Q_OBJECT

 public:
  // Made `factor` times its declared size (1 where it fits its screen, see
  // fit.h): geometry and fonts.
  explicit DrillDialog(double factor = 1.0, QWidget* parent = nullptr);
  // The client area as declared, in twips.
  static QSize declaredClient();
  // Where the window stands on the screen, in twips.
  static constexpr Place kPlace{6735, 4620};
  // The drill number (the drill state's text) and the scroll bar.
  void showState(const DrillState& drill, const DrillDialogState& state);

 signals:
  void drillEdited(const QString& text);
  void scrolled(int value);

 private:
  QLabel* lblDrill = nullptr;
  QLineEdit* txtDrill = nullptr;
  QScrollBar* vscDrill = nullptr;
  QPushButton* cmdOK = nullptr;
};

class TimeLimitDialog : public NumberDialog {
  Q_OBJECT

 public:
  // Made `factor` times its declared size (1 where it fits its screen, see
  // fit.h): geometry and fonts.
  explicit TimeLimitDialog(double factor = 1.0, QWidget* parent = nullptr);
  // The client area as declared, in twips.
  static QSize declaredClient();
  void showState(const TimeLimitDialogState& state);

 signals:
  void minutesEdited(const QString& text);
  void secondsEdited(const QString& text);

 private:
  QLabel* lblCaption = nullptr;
  QLineEdit* txtMinutes = nullptr;
  QLabel* lblMinutes = nullptr;
  QLineEdit* txtSeconds = nullptr;
  QLabel* lblSeconds = nullptr;
  QPushButton* cmdSetTime = nullptr;
};

}  // namespace sumbreeze::ui
