// SPDX-License-Identifier: GPL-3.0-or-later
// frmScore, the score window beside the drill window: the correct and wrong
// counts on a green and a red panel, and the clock below, on black.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace sumbreeze::ui {

class ScoreWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ScoreWindow(QWidget* parent = nullptr);

  QGroupBox* fraCorrect = nullptr;
  QLabel* lblCorrect = nullptr;
  QGroupBox* fraWrong = nullptr;
  QLabel* lblWrong = nullptr;
  QLabel* lblMinutes = nullptr;
  QLabel* lblColon = nullptr;
  QLabel* lblSeconds = nullptr;

 signals:
  void closeRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace sumbreeze::ui
