// SPDX-License-Identifier: GPL-3.0-or-later
// frmScore, the score window beside the drill window: the correct and wrong
// counts on a green and a red panel, and the clock below, on black.
#pragma once

#include <QWidget>

#include "drill/drill_state.h"

class QGroupBox;

namespace sumbreeze::ui {

class FittedLabel;

class ScoreWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ScoreWindow(QWidget* parent = nullptr);

  // Shows the two counts and the running clock.
  void showState(const DrillState& state);

 signals:
  void closeRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QGroupBox* fraCorrect = nullptr;
  FittedLabel* lblCorrect = nullptr;
  QGroupBox* fraWrong = nullptr;
  FittedLabel* lblWrong = nullptr;
  FittedLabel* lblMinutes = nullptr;
  FittedLabel* lblColon = nullptr;
  FittedLabel* lblSeconds = nullptr;
};

}  // namespace sumbreeze::ui
