// SPDX-License-Identifier: GPL-3.0-or-later
// The app: holds the drill's state and its windows, and connects the two.
//
//   window signal ──> App slot ──> one core command ──> new state ──> render()
//   (answer, menu,     (here)       (drill/, options/,   (plain        (each window
//    tick, close)                   timing/, testsheet/) structs)      shows its part)
//
// A slot never decides anything about the drill: it forwards what the learner
// did to the core, shows a message or a dialog when the core asks for one, and
// then hands the whole state to the windows. Windows are never read back.
#pragma once

#include <QDialog>
#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <optional>

#include "drill/drill_state.h"
#include "drill/message.h"
#include "drill/random_source.h"
#include "options/drill_number.h"
#include "options/layouts.h"
#include "options/operation_menu.h"
#include "options/range_menu.h"
#include "options/upper_limit.h"
#include "testsheet/sheet_file.h"
#include "testsheet/sheet_state.h"
#include "timing/time_limit.h"
#include "ui/desktop/window_places.h"
#include "ui/fit.h"

class QMenuBar;

namespace sumbreeze {
class SheetWriter;
}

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

  // The start-up: the drill's defaults and first problem, the main window
  // centred with the score window against its right edge, the score window
  // shown and then the main window; the hidden output window right after
  // the main window's first frame.
  void start();

  // Ends the program: every window disappears at once, every event loop
  // (also a modal dialog's) is left, and the process exits with status 0. A
  // save asked for before goes on for the end limit; the destructor waits for
  // it. Quit, the close boxes and the ending signals (run()) come here.
  void end();

  // Whether end() has run.
  bool ended() const { return ended_; }

 private:
  // The tests, tools and benchmarks reach the windows, the state, the tick
  // and the stall limit through this one door (ui/app_test_access.h).
  friend struct AppTestAccess;

  // One tick of Timer1.
  void tick();
  // A pipe or device that takes nothing for this long fails a save (five
  // seconds unless a test says otherwise).
  void setStallLimit(std::chrono::milliseconds limit);
  QMainWindow* mainWindow() const;
  QWidget* scoreWindow() const;
  QMainWindow* outputWindow() const;
  QDialog* upperLimitDialog() const;
  QDialog* drillDialog() const;
  QDialog* timeLimitDialog() const;

  // What happens on each event: the whole event table.
  // The drill window.
  void answerEdited(const QString& typed);
  void answerEntered();
  void operationChosen(OperationChoice choice);
  void rangeChosen(RangeChoice choice);
  void layoutChosen(Layout layout);
  void clockModeChosen(std::int16_t clockMode);
  void timeLimitChosen();
  void startOverChosen();
  void makeTestChosen();
  void aboutChosen();
  void scoreAsked();
  // The dialogs.
  void upperLimitEdited(const QString& typed);
  void upperLimitConfirmed();
  void drillNumberEdited(const QString& typed);
  void drillScrolled(int value);
  void drillConfirmed();
  void minutesEdited(const QString& typed);
  void secondsEdited(const QString& typed);
  void timeLimitConfirmed();
  // The output window and the writer.
  void sheetEdited(const QString& text);
  void fileCommandChosen(FileCommand command);
  void outputWindowClosed();
  void sheetWritten(const std::optional<Message>& failure);
  // Timer1's tick, Quit and the close boxes are tick() and end() above.

  // Each window shows its part of the state.
  void render();

  // The windows that come and go.
  UpperLimitDialog* ensureUpperLimitDialog();
  DrillDialog* ensureDrillDialog();
  TimeLimitDialog* ensureTimeLimitDialog();
  OutputWindow* ensureOutputWindow();
  // The main window and the score window at start, made smaller where they
  // do not fit their screen side by side; run once their frames are known.
  void fitAtStart();
  // The factor for a window about to be made, with this client area as
  // declared, this border (and a menu bar like `menuBar`), on the main
  // window's screen.
  double factorForNew(QSize declaredClient, Border border, const QMenuBar* menuBar = nullptr) const;
  // Shows a dialog modally. Returns false when its close box closed it: it
  // is then destroyed and forgotten, and its next use starts afresh.
  template <class Dialog>
  bool runModal(QPointer<Dialog>& dialog);
  // Shows a message over the open modal dialog, if any, else over `parent`
  // (the main window by default). Returns true for Yes.
  bool message(const Message& message, QWidget* parent = nullptr);
  // After a message or dialog closed: the keys go back to `window` (the
  // drill window, or the output window after its own save dialog and
  // messages), or to the dialog still open under it.
  void giveKeysBack(QWidget* window);
  // Says `words` to the learner's screen reader, through the answer box;
  // nothing for an empty text.
  void say(const std::string& words);
  // Closes a dialog as its OK's outcome says, after showing its message.
  void finishOk(QDialog* dialog, const DialogOutcome& outcome);

  std::optional<EngineRandom> ownRandom_;
  RandomSource& random_;
  DrillState state_;
  Layout layout_ = Layout::Vertical;
  UpperLimitDialogState upperLimitState_;
  DrillDialogState drillState_;
  TimeLimitDialogState timeLimitState_;
  std::optional<SheetWindowState> sheet_;

  MainWindow* main_ = nullptr;
  // Where every window stands: reckoned on the main window's screen.
  WindowPlaces places_;
  ScoreWindow* score_ = nullptr;
  SheetWriter* writer_ = nullptr;
  QPointer<OutputWindow> output_;
  QPointer<UpperLimitDialog> upperLimit_;
  QPointer<DrillDialog> drill_;
  QPointer<TimeLimitDialog> timeLimit_;

  bool ended_ = false;
};

}  // namespace sumbreeze::ui
