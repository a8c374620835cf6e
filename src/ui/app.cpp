// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>

#include "drill/answer_check.h"
#include "drill/lifecycle.h"
#include "drill/spoken.h"
#include "files/sheet_writer.h"
#include "options/about.h"
#include "options/range_menu.h"
#include "testsheet/sheet_text.h"
#include "timing/clock.h"
#include "ui/desktop/first_frame.h"
#include "ui/desktop/keys_back.h"
#include "ui/desktop/qt_features.h"
#include "ui/dialogs.h"
#include "ui/fit.h"
#include "ui/icons.h"
#include "ui/main_window.h"
#include "ui/menus.h"
#include "ui/message_box.h"
#include "ui/output_window.h"
#include "ui/score_window.h"
#include "ui/style.h"
#include "ui/twips.h"

namespace sumbreeze::ui {

App::App(RandomSource* random, QObject* parent)
    : QObject(parent),
      ownRandom_(random ? std::nullopt : std::make_optional<EngineRandom>()),
      random_(random ? *random : *ownRandom_),
      main_(new MainWindow),
      places_(main_) {
  score_ = new ScoreWindow;
  writer_ = new SheetWriter({}, this);

  connect(main_, &MainWindow::answerEdited, this, &App::answerEdited);
  connect(main_, &MainWindow::answerEntered, this, &App::answerEntered);
  connect(main_, &MainWindow::operationChosen, this, &App::operationChosen);
  connect(main_, &MainWindow::rangeChosen, this, &App::rangeChosen);
  connect(main_, &MainWindow::layoutChosen, this, &App::layoutChosen);
  connect(main_, &MainWindow::clockModeChosen, this, &App::clockModeChosen);
  connect(main_, &MainWindow::timeLimitChosen, this, &App::timeLimitChosen);
  connect(main_, &MainWindow::startOverChosen, this, &App::startOverChosen);
  connect(main_, &MainWindow::makeTestChosen, this, &App::makeTestChosen);
  connect(main_, &MainWindow::aboutChosen, this, &App::aboutChosen);
  connect(main_, &MainWindow::scoreAsked, this, &App::scoreAsked);
  connect(main_, &MainWindow::ticked, this, &App::tick);
  connect(main_, &MainWindow::quitChosen, this, &App::end);
  connect(main_, &MainWindow::closeRequested, this, &App::end);
  connect(score_, &ScoreWindow::closeRequested, this, &App::end);
  connect(writer_, &SheetWriter::written, this, &App::sheetWritten);
}

App::~App() {
  // The windows first (when the program ended they were hidden already);
  // then the writer, which waits for a write asked for before the end until
  // its time is up.
  delete output_;
  delete upperLimit_;
  delete drill_;
  delete timeLimit_;
  delete score_;
  delete main_;
  delete writer_;
}

QMainWindow* App::mainWindow() const { return main_; }
QWidget* App::scoreWindow() const { return score_; }
QMainWindow* App::outputWindow() const { return output_; }
QDialog* App::upperLimitDialog() const { return upperLimit_; }
QDialog* App::drillDialog() const { return drill_; }
QDialog* App::timeLimitDialog() const { return timeLimit_; }

void App::start() {
  StartUp(state_, random_);
  render();
  score_->drawAfterFirstFrameOf(main_);
  places_.showAtStart(score_, [this] { fitAtStart(); });
  if (ended_) return;
  // The hidden output window is made right after the drill window's first
  // frame (a test sheet asked for before then makes it at once), and the
  // drill window's icon gets its larger pictures.
  afterFirstFrame(main_, [this] {
    main_->setWindowIcon(launcherIcon());
    ensureOutputWindow();
  });
}

void App::fitAtStart() {
  // Where the two windows do not fit the screen side by side, both are shown
  // smaller, at one factor, so they stand together at the same proportions.
  const double factor =
      factorFor(fitWindow(main_, main_->declaredClient()),
                fitWindow(score_, ScoreWindow::declaredClient()), main_->screen());
  main_->setFitFactor(factor);
  score_->setFitFactor(factor);
}

void App::end() {
  if (ended_) return;
  ended_ = true;
  // A wait for the window manager ends, and nothing is shown after it.
  places_.endWaits();
  main_->stopTimer();
  const auto windows = QApplication::topLevelWidgets();
  for (QWidget* window : windows) window->hide();
  // A save asked for before goes on, with no window left on the screen: it
  // ends, or is put back as it was, within the end limit, which the App's
  // destructor waits out after the event loops.
  writer_->finishWithin(kEndLimit);
  QCoreApplication::exit(0);
}

void App::setStallLimit(std::chrono::milliseconds limit) {
  delete writer_;
  WriteControl control;
  control.stallLimit = limit;
  writer_ = new SheetWriter(std::move(control), this);
  connect(writer_, &SheetWriter::written, this, &App::sheetWritten);
}

void App::answerEdited(const QString& typed) { state_.answerText = typed.toStdString(); }

void App::answerEntered() {
  const bool right = AnswerEntered(state_, random_);
  render();
  say(AnswerWords(right, state_));
}

void App::operationChosen(OperationChoice choice) {
  ChooseOperation(state_, random_, choice);
  render();
  say(OperationWords(state_));
}

void App::rangeChosen(RangeChoice choice) {
  const RangeDialog dialog = ChooseRange(state_, choice);
  render();
  switch (dialog) {
    case RangeDialog::None: say(RangeWords(choice)); return;
    case RangeDialog::UpperLimit: {
      ensureUpperLimitDialog();
      const bool closedByOk = runModal(upperLimit_);
      if (ended_) return;
      if (!closedByOk) upperLimitState_ = UpperLimitDialogState{};
      FinishTypedLimit(state_, upperLimitState_);
      break;
    }
    case RangeDialog::Drill: {
      ensureDrillDialog();
      const bool closedByOk = runModal(drill_);
      if (ended_) return;
      if (!closedByOk) CreateDrillDialog(state_, drillState_);
      FinishDrill(state_);
      break;
    }
  }
  render();
  say(RangeWords(choice));
}

void App::upperLimitConfirmed() {
  const DialogOutcome outcome = ConfirmUpperLimit(state_, upperLimitState_, drillState_);
  render();
  finishOk(upperLimit_, outcome);
}

void App::drillNumberEdited(const QString& typed) {
  DrillTextChanged(state_, drillState_, typed.toStdString());
  render();
}

void App::drillScrolled(int value) {
  DrillScrolled(state_, drillState_, value);
  render();
}

void App::drillConfirmed() { drill_->accept(); }

void App::upperLimitEdited(const QString& typed) { upperLimitState_.text = typed.toStdString(); }

void App::layoutChosen(Layout layout) {
  layout_ = layout;
  const LayoutGeometry& geometry = GeometryOf(layout);
  // Each layout at its own factor: the wide equation row may have to be
  // smaller than the tall column, or the other way round. (The score window
  // keeps its size, as it keeps its place.)
  main_->showLayout(
      geometry, factorFor(fitWindow(main_, MainWindow::declaredClient(geometry)), main_->screen()));
  places_.moveMainTo(twipsPoint(geometry.window.left, geometry.window.top));
  render();
}

void App::clockModeChosen(std::int16_t clockMode) {
  ChooseClockMode(state_, clockMode);
  render();
  say(ScoreClearedWords());
}

void App::timeLimitChosen() {
  ensureTimeLimitDialog();
  const bool closedByOk = runModal(timeLimit_);
  if (ended_) return;
  if (!closedByOk) timeLimitState_ = TimeLimitDialogState{};
  FinishSetTimer(state_);
  render();
  say(ScoreClearedWords());
}

void App::minutesEdited(const QString& typed) { timeLimitState_.minutesText = typed.toStdString(); }

void App::secondsEdited(const QString& typed) { timeLimitState_.secondsText = typed.toStdString(); }

void App::timeLimitConfirmed() {
  const DialogOutcome outcome = ConfirmTimeLimit(state_, timeLimitState_);
  render();
  finishOk(timeLimit_, outcome);
}

void App::startOverChosen() {
  StartOver(state_, random_);
  render();
  say(StartOverWords(state_));
}

void App::aboutChosen() { message(AboutMessage()); }

void App::scoreAsked() { say(AskedScoreWords(state_)); }

void App::tick() {
  if (Tick(state_) == TickOutcome::TimeUp) {
    render();
    message(TimeUpMessage(state_.score));
    if (ended_) return;
    // The question is heard with the button that has the keys as it opens,
    // where the reader would not read it by itself.
    Message question = StartOverQuestion();
    if constexpr (kMessageTextToBeToldToReader) question.heard = question.text;
    const bool yes = message(question);
    if (ended_) return;
    if (!StartOverAfterTimeUp(state_, yes)) {
      end();
      return;
    }
    render();
    say(StartOverWords(state_));
    return;
  }
  render();
  say(TimeWarningWords(state_));
}

void App::makeTestChosen() {
  OutputWindow* window = ensureOutputWindow();
  MakeTest(state_, random_, *sheet_);
  render();
  // Placed as it first appears, on the screen the main window stands on
  // then (it is never hidden again: closing it discards it).
  if (!window->isVisible()) places_.placeAtLeftEdge(window, twips(10));
  if (ended_) return;
  window->bringToFront();
}

void App::fileCommandChosen(FileCommand command) {
  if (!sheet_ || !output_) return;
  std::optional<std::string> confirmed;
  if (AsksForFile(command, *sheet_)) {
    const auto name = output_->askForFileName(QString::fromStdString(sheet_->rememberedName));
    if (output_) giveKeysBack(output_);
    if (ended_ || !sheet_ || !name) return;
    confirmed = name->toStdString();
  }
  writer_->write(PrepareFileWrite(command, *sheet_, confirmed));
}

void App::sheetEdited(const QString& text) {
  // Only the open window's edits count: one that is closing is discarded.
  if (sheet_ && output_ && sender() == output_) sheet_->text = WithCrLf(text.toStdString());
}

void App::outputWindowClosed() {
  // Closing discards the window's state at once; the window deletes itself.
  output_.clear();
  sheet_.reset();
}

void App::sheetWritten(const std::optional<Message>& failure) {
  if (failure && !ended_) message(*failure, output_);
}

void App::render() {
  main_->showState(state_, layout_);
  score_->showState(state_);
  if (upperLimit_) upperLimit_->showState(upperLimitState_);
  if (drill_) drill_->showState(state_, drillState_);
  if (timeLimit_) timeLimit_->showState(timeLimitState_);
  if (output_ && sheet_) output_->showState(*sheet_);
}

UpperLimitDialog* App::ensureUpperLimitDialog() {
  if (upperLimit_) return upperLimit_;
  upperLimit_ =
      new UpperLimitDialog(factorForNew(UpperLimitDialog::declaredClient(), Border::Fixed), main_);
  places_.placeAt(upperLimit_,
                  twipsPoint(UpperLimitDialog::kPlace.left, UpperLimitDialog::kPlace.top));
  connect(upperLimit_, &UpperLimitDialog::limitEdited, this, &App::upperLimitEdited);
  connect(upperLimit_, &UpperLimitDialog::okPressed, this, &App::upperLimitConfirmed);
  return upperLimit_;
}

DrillDialog* App::ensureDrillDialog() {
  if (drill_) return drill_;
  drill_ = new DrillDialog(factorForNew(DrillDialog::declaredClient(), Border::Fixed), main_);
  places_.placeAt(drill_, twipsPoint(DrillDialog::kPlace.left, DrillDialog::kPlace.top));
  connect(drill_, &DrillDialog::drillEdited, this, &App::drillNumberEdited);
  connect(drill_, &DrillDialog::scrolled, this, &App::drillScrolled);
  connect(drill_, &DrillDialog::okPressed, this, &App::drillConfirmed);
  return drill_;
}

TimeLimitDialog* App::ensureTimeLimitDialog() {
  if (timeLimit_) return timeLimit_;
  timeLimit_ =
      new TimeLimitDialog(factorForNew(TimeLimitDialog::declaredClient(), Border::Sizable), main_);
  places_.placeCentred(timeLimit_);
  connect(timeLimit_, &TimeLimitDialog::minutesEdited, this, &App::minutesEdited);
  connect(timeLimit_, &TimeLimitDialog::secondsEdited, this, &App::secondsEdited);
  connect(timeLimit_, &TimeLimitDialog::okPressed, this, &App::timeLimitConfirmed);
  return timeLimit_;
}

OutputWindow* App::ensureOutputWindow() {
  if (output_) return output_;
  // With a menu bar like the main window's.
  output_ = new OutputWindow(
      factorForNew(OutputWindow::declaredClient(), Border::Sizable, main_->menuBar()));
  // Placed again as it is first shown: its frame is asked for now but not
  // waited for, so that no wait for the window manager holds the learner's
  // keys, now or then.
  places_.placeAtLeftEdge(output_, twips(10), false);
  sheet_.emplace();
  connect(output_, &OutputWindow::closed, this, &App::outputWindowClosed);
  connect(output_, &OutputWindow::sheetEdited, this, &App::sheetEdited);
  connect(output_, &OutputWindow::fileCommandChosen, this, &App::fileCommandChosen);
  return output_;
}

double App::factorForNew(QSize declaredClient, Border border, const QMenuBar* menuBar) const {
  return factorFor(FitWindow{declaredClient, menuBar, frameToReckon(border)}, main_->screen());
}

template <class Dialog>
bool App::runModal(QPointer<Dialog>& dialog) {
  // The program may have ended while the dialog was placed.
  if (ended_) return true;
  render();
  const int result = dialog->exec();
  giveKeysBack(main_);
  // Escape does nothing in these dialogs, so a dialog that returns without OK
  // was closed by its close box: it is gone, and the next use starts afresh
  // from its declared contents.
  if (ended_ || result != QDialog::Rejected) return true;
  dialog->deleteLater();
  dialog.clear();
  return false;
}

void App::finishOk(QDialog* dialog, const DialogOutcome& outcome) {
  const QPointer<QDialog> open(dialog);  // the message may outlive it
  if (outcome.message) message(*outcome.message);
  if (!ended_ && outcome.closes && open) open->accept();
}

bool App::message(const Message& shown, QWidget* parent) {
  if (QWidget* modal = QApplication::activeModalWidget()) parent = modal;
  const bool yes = showMessage(parent ? parent : main_, shown);
  giveKeysBack(parent == output_ && output_ ? static_cast<QWidget*>(output_) : main_);
  return yes;
}

void App::say(const std::string& words) {
  if (!words.empty()) main_->say(QString::fromStdString(words));
}

void App::giveKeysBack(QWidget* window) {
  if (ended_) return;
  // A dialog still open under the closed window takes the keys back;
  // otherwise `window` does, whichever window the window manager would have
  // chosen. The drill window then gives them to the answer box.
  if (QWidget* modal = QApplication::activeModalWidget()) window = modal;
  ui::giveKeysBack(window);
}

}  // namespace sumbreeze::ui
