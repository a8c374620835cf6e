// SPDX-License-Identifier: GPL-3.0-or-later
// The app: holds the drill's state and its windows, and connects the two.
//
//   window event ──> App slot ──> one core command ──> new state ──> render()
//   (menu, Enter,     (here)       (drill/, options/,   (plain        (every widget
//    tick, close)                   timing/, testsheet/) structs)      from the state)
//
// A slot never decides anything about the drill: it forwards the event to the
// core, shows a message or a dialog when the core asks for one, and then
// renders the whole state into the widgets. Widgets are never read back.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "drill/drill_state.h"
#include "drill/random_source.h"
#include "options/drill_dialog.h"
#include "options/layouts.h"
#include "options/upper_limit_dialog.h"
#include "testsheet/sheet_file.h"
#include "timing/time_limit_dialog.h"

class QAction;
class QDialog;
class QWidget;

namespace sumbreeze::ui {

class DrillDialog;
class MainWindow;
class OutputWindow;
class ScoreWindow;
class TimeLimitDialog;
class UpperLimitDialog;

class App : public QObject {
  Q_OBJECT

 public:
  // Uses `random` for the problems, or a source seeded from the clock.
  explicit App(RandomSource* random = nullptr, QObject* parent = nullptr);
  ~App() override;

  // The start-up: the drill's defaults and first problem, the hidden output
  // window, the main window centred with the score window against its right
  // edge. Shows both windows.
  void start();

  // Ends the program at once: every window disappears, every event loop
  // (also a modal dialog's) is left, and the process exits with status 0.
  void end();

  // One tick of Timer1. Tests call it to advance the clock by hand.
  void tick();

  const DrillState& state() const { return state_; }
  bool ended() const { return ended_; }
  MainWindow* mainWindow() const { return main_; }
  ScoreWindow* scoreWindow() const { return score_; }
  // The windows that exist only at times; null while they do not.
  OutputWindow* outputWindow() const;
  UpperLimitDialog* upperLimitDialog() const;
  DrillDialog* drillDialog() const;
  TimeLimitDialog* timeLimitDialog() const;

 private:
  void connectMainWindow();
  void render();
  void renderDialogs();
  void renderOutputWindow();

  void chooseOperation(QAction* action);
  void chooseRange(QAction* action);
  void chooseLayout(QAction* action);
  void chooseClockMode(QAction* action);
  void makeTest();
  void runFileCommand(FileCommand command);

  // Shows a dialog modally; when its close box closed it, `forget` drops
  // its state and the dialog is destroyed.
  void runModal(QDialog* dialog, const std::function<void()>& forget);
  void runUpperLimitDialog();
  void runDrillDialog();
  void runTimeLimitDialog();
  UpperLimitDialog* ensureUpperLimitDialog();
  DrillDialog* ensureDrillDialog();
  TimeLimitDialog* ensureTimeLimitDialog();
  OutputWindow* ensureOutputWindow();

  void placeAtStart();
  void applyLayout(Layout layout);
  // Shows a message over the open modal dialog, if any, else over `parent`
  // (the main window by default). Returns true for Yes.
  bool message(const Message& message, QWidget* parent = nullptr);

  std::optional<EngineRandom> ownRandom_;
  RandomSource& random_;
  DrillState state_;
  UpperLimitDialogState upperLimitState_;
  DrillDialogState drillState_;
  TimeLimitDialogState timeLimitState_;
  std::optional<SheetWindowState> sheet_;
  Layout layout_ = Layout::Vertical;

  MainWindow* main_ = nullptr;
  ScoreWindow* score_ = nullptr;
  QPointer<OutputWindow> output_;
  int renderedSheet_ = -1;
  QPointer<UpperLimitDialog> upperLimit_;
  QPointer<DrillDialog> drill_;
  QPointer<TimeLimitDialog> timeLimit_;

  bool ended_ = false;
};

}  // namespace sumbreeze::ui
