// SPDX-License-Identifier: GPL-3.0-or-later
// frmSumbreeze, the drill window: one problem in very large type, the answer
// box, the whole menu bar and the one-second timer. It shows the drill's
// state and tells what the learner does; it decides nothing.
#pragma once

#include <QMainWindow>
#include <QSize>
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
  // The factor the window is shown at (see fit.h), for tests and tools.
  Q_PROPERTY(double fitFactor READ fitFactor)

 public:
  explicit MainWindow(QWidget* parent = nullptr);

  // Shows the problem, the typed answer and the check marks of the state, with
  // `layout` checked in the layout group.
  void showState(const DrillState& state, Layout layout);

  // Lays the problem out as `geometry` says, `factor` times its declared size
  // (1 where the layout fits the screen as declared, see fit.h): the client
  // area's size, the places and sizes of the problem's controls, and the
  // fonts. (Where the window stands on the screen is the placement's.)
  void showLayout(const LayoutGeometry& geometry, double factor);

  // Shows the window as it is laid out, `factor` times its declared size.
  void setFitFactor(double factor);
  double fitFactor() const { return factor_; }

  // The client area as declared, in twips: in `geometry`, or as the window
  // is laid out now.
  static QSize declaredClient(const LayoutGeometry& geometry);
  QSize declaredClient() const { return declaredClient(places_); }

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
  // Sets the client area and the controls to the layout's places and the
  // declared sizes, at the window's factor; and the fonts.
  void applyGeometry();
  void applyFonts();
  // Shows the layout's places at `factor`, the fonts made anew where the
  // factor changes.
  void showAt(double factor);

  // The layout shown, and the factor it is shown at.
  LayoutGeometry places_;
  double factor_ = 1.0;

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

  // One exclusive group for each set of check marks; each item carries the
  // value its command chooses.
  QActionGroup* operationGroup_ = nullptr;
  QActionGroup* rangeGroup_ = nullptr;
  QActionGroup* layoutGroup_ = nullptr;
  QActionGroup* clockGroup_ = nullptr;
};

}  // namespace sumbreeze::ui
