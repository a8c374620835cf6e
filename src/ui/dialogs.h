// SPDX-License-Identifier: GPL-3.0-or-later
// The three small modal dialogs: the upper limit (frmSetMaxNum), the drill
// number (frmDrill) and the time limit (frmSetTimer). Each only shows what the
// app gives it and passes on what the learner does.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace sumbreeze::ui {

// A dialog whose OK button is neither default nor cancel button: Enter and
// Escape do nothing; OK is pressed by a click or by the space bar.
class NumberDialog : public QDialog {
  Q_OBJECT

 public:
  using QDialog::QDialog;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class UpperLimitDialog : public NumberDialog {
  Q_OBJECT

 public:
  explicit UpperLimitDialog(QWidget* parent = nullptr);

  QLabel* lblSetMaxNum = nullptr;
  QLineEdit* txtSetMaxNum = nullptr;
  QPushButton* cmdOK = nullptr;
};

class DrillDialog : public NumberDialog {
  Q_OBJECT

 public:
  explicit DrillDialog(QWidget* parent = nullptr);

  QLabel* lblDrill = nullptr;
  QLineEdit* txtDrill = nullptr;
  QScrollBar* vscDrill = nullptr;
  QPushButton* cmdOK = nullptr;
};

class TimeLimitDialog : public NumberDialog {
  Q_OBJECT

 public:
  explicit TimeLimitDialog(QWidget* parent = nullptr);

  QLabel* lblCaption = nullptr;
  QLineEdit* txtMinutes = nullptr;
  QLabel* lblMinutes = nullptr;
  QLineEdit* txtSeconds = nullptr;
  QLabel* lblSeconds = nullptr;
  QPushButton* cmdSetTime = nullptr;
};

}  // namespace sumbreeze::ui
