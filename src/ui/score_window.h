// SPDX-License-Identifier: GPL-3.0-or-later
// frmScore, the score window beside the drill window: the correct and wrong
// counts on a green and a red panel, and the clock below, on black.
#pragma once

#include <QWidget>

#include "drill/drill_state.h"

class QGroupBox;

namespace sumbreeze::ui {

class FittedLabel;

// Makes the score window a window of its own to a screen reader, named by
// its title (a plain widget would be a "filler"): once for the process,
// before the first one is made (setUpProcess() does it).
void installScoreWindowAccessible();

class ScoreWindow : public QWidget {
  Q_OBJECT
  // The factor the window is shown at (see fit.h), for tests and tools.
  Q_PROPERTY(double fitFactor READ fitFactor)

 public:
  explicit ScoreWindow(QWidget* parent = nullptr);

  // Shows the two counts and the running clock.
  void showState(const DrillState& state);

  // Shows the window `factor` times its declared size (1 where it fits its
  // screen beside the main window, see fit.h): geometry and fonts.
  void setFitFactor(double factor);
  double fitFactor() const { return factor_; }

  // The client area as declared, in twips.
  static QSize declaredClient();

 signals:
  void closeRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void applyFactor();

  double factor_ = 1.0;
  QGroupBox* fraCorrect = nullptr;
  FittedLabel* lblCorrect = nullptr;
  QGroupBox* fraWrong = nullptr;
  FittedLabel* lblWrong = nullptr;
  FittedLabel* lblMinutes = nullptr;
  FittedLabel* lblColon = nullptr;
  FittedLabel* lblSeconds = nullptr;
};

}  // namespace sumbreeze::ui
