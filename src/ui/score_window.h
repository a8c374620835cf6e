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

  // Called before the window is first shown: on X11, its first frame, and
  // the loading of its fonts (most of the window's cost), wait until `first`
  // (the drill window, shown right after it) has drawn its own frame, or for
  // at most kFirstFrameHold after the window would have drawn: a deadline
  // that only a drill window that never draws reaches. An X window shows as
  // soon as it is mapped, so the order in which the two are shown stays as
  // it is, while the learner's first look, at the problem, does not wait for
  // the panels and the counts. Elsewhere nothing waits: on Wayland a window
  // appears only with its first frame, and the score window must appear
  // first.
  void drawAfterFirstFrameOf(QWidget* first);
  static constexpr int kFirstFrameHold = 1000;  // milliseconds

 signals:
  void closeRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void applyFactor();
  // Gives the frames and the labels their fonts, and fits the labels.
  void dress();

  double factor_ = 1.0;
  // Whether the fonts are given (at once, except on X11), and whether they
  // wait for the first frame of another window.
  bool dressed_ = false;
  bool holding_ = false;
  QGroupBox* fraCorrect = nullptr;
  FittedLabel* lblCorrect = nullptr;
  QGroupBox* fraWrong = nullptr;
  FittedLabel* lblWrong = nullptr;
  FittedLabel* lblMinutes = nullptr;
  FittedLabel* lblColon = nullptr;
  FittedLabel* lblSeconds = nullptr;
};

}  // namespace sumbreeze::ui
