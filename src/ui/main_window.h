// SPDX-License-Identifier: GPL-3.0-or-later
// frmSumbreeze, the drill window: one problem in very large type, the answer
// box, the whole menu bar and the one-second timer. It shows the drill's
// state and tells what the learner does; it decides nothing.
#pragma once

#include <QMainWindow>
#include <cstdint>

#include "drill/drill_state.h"
#include "options/layouts.h"
#include "options/operation_menu.h"

class QAction;
class QActionGroup;
class QLineEdit;
class QMenu;
class QTimer;

namespace sumbreeze::ui {

class FittedLabel;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);

  // Shows the problem, the typed answer and the check marks of the state, with
  // `layout` checked in the layout group.
  void showState(const DrillState& state, Layout layout);

  // Lays the problem out as `geometry` says: the client area's size and the
  // places of the problem's controls. (Where the window stands on the screen
  // is the placement's.)
  void showLayout(const LayoutGeometry& geometry);

  // Timer1 stops; the program is ending.
  void stopTimer();

  // Says `words` to the learner's screen reader, through the answer box.
  void say(const QString& words);

 signals:
  void answerEdited(const QString& text);
  void answerEntered();
  void operationChosen(sumbreeze::OperationChoice choice);
  void rangeChosen(sumbreeze::RangeChoice choice);
  void layoutChosen(sumbreeze::Layout layout);
  void clockModeChosen(std::int16_t clockMode);
  void timeLimitChosen();  // "Set Timer Value..."
  void startOverChosen();
  void makeTestChosen();
  void quitChosen();
  void aboutChosen();
  void scoreAsked();  // F2: the score, for the learner's screen reader
  void ticked();      // Timer1, every second
  void closeRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void createControls();
  void createMenus();

  // The client area below the menu bar, sized to the layout in force.
  QWidget* client_ = nullptr;
  // The declared controls, under their declared names.
  FittedLabel* lblFirst = nullptr;
  FittedLabel* lblOperation = nullptr;
  FittedLabel* lblSecond = nullptr;
  QWidget* Line1 = nullptr;
  QLineEdit* txtAnswer = nullptr;
  FittedLabel* lblEqual = nullptr;
  QTimer* Timer1 = nullptr;
  // The problem the answer box is described by.
  QString describedProblem_;

  // One exclusive group for each set of check marks; each item carries the
  // value its command chooses.
  QActionGroup* operationGroup_ = nullptr;
  QActionGroup* rangeGroup_ = nullptr;
  QActionGroup* layoutGroup_ = nullptr;
  QActionGroup* clockGroup_ = nullptr;
};

}  // namespace sumbreeze::ui
