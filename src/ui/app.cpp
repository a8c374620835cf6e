// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLayout>
#include <QScreen>
#include <QSignalBlocker>
#include <functional>

#include "drill/answer_check.h"
#include "drill/lifecycle.h"
#include "drill/problem_generator.h"
#include "drill/text_rules.h"
#include "options/about.h"
#include "options/operation_menu.h"
#include "options/range_menu.h"
#include "testsheet/sheet_text.h"
#include "timing/clock.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/message_box.h"
#include "ui/output_window.h"
#include "ui/score_window.h"
#include "ui/twips.h"

namespace sumbreeze::ui {
namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

void setTextIfChanged(QLineEdit* box, const QString& value) {
  if (box->text() != value) box->setText(value);
}

QRect screenGeometry() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// Where a window of this outer size stands centred on the screen.
QPoint centredOnScreen(QSize outer) {
  const QRect screen = screenGeometry();
  return screen.topLeft() + QPoint(qRound(CentredStart(screen.width(), outer.width())),
                                   qRound(CentredStart(screen.height(), outer.height())));
}

// Runs `place` once more when the window manager has put its frame around
// `window`: a placement reckoned by the outer size then counts the real frame.
class PlaceWhenFramed : public QObject {
 public:
  PlaceWhenFramed(QWidget* window, std::function<void()> place)
      : QObject(window), window_(window), place_(std::move(place)) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const auto type = event->type();
    if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) &&
        window_->frameGeometry().size() != window_->size()) {
      window_->removeEventFilter(this);
      place_();
      deleteLater();
    }
    return false;
  }

 private:
  QWidget* window_;
  std::function<void()> place_;
};

// Checks the item of `group` whose value is `value`.
void checkItem(QActionGroup* group, int value) {
  for (QAction* action : group->actions()) {
    if (action->data().toInt() == value) action->setChecked(true);
  }
}

}  // namespace

App::App(RandomSource* random, QObject* parent)
    : QObject(parent),
      ownRandom_(random ? std::nullopt : std::make_optional<EngineRandom>()),
      random_(random ? *random : *ownRandom_) {
  // The dialogs ask for an old bitmap face; the nearest face a Debian system
  // has is the Arial-metric one.
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
  main_ = new MainWindow;
  score_ = new ScoreWindow;
  connectMainWindow();
  connect(score_, &ScoreWindow::closeRequested, this, &App::end);
}

App::~App() {
  delete output_;
  delete upperLimit_;
  delete drill_;
  delete timeLimit_;
  delete score_;
  delete main_;
}

OutputWindow* App::outputWindow() const { return output_; }
UpperLimitDialog* App::upperLimitDialog() const { return upperLimit_; }
DrillDialog* App::drillDialog() const { return drill_; }
TimeLimitDialog* App::timeLimitDialog() const { return timeLimit_; }

void App::connectMainWindow() {
  MainWindow* w = main_;
  connect(w->txtAnswer, &QLineEdit::textEdited, this,
          [this](const QString& typed) { state_.answerText = typed.toStdString(); });
  connect(w->txtAnswer, &QLineEdit::returnPressed, this, [this] {
    AnswerEntered(state_, random_);
    render();
  });
  connect(w->operationGroup, &QActionGroup::triggered, this, &App::chooseOperation);
  connect(w->rangeGroup, &QActionGroup::triggered, this, &App::chooseRange);
  connect(w->layoutGroup, &QActionGroup::triggered, this, &App::chooseLayout);
  connect(w->clockGroup, &QActionGroup::triggered, this, &App::chooseClockMode);
  connect(w->mnuSetTimer, &QAction::triggered, this, &App::runTimeLimitDialog);
  connect(w->mnuReset, &QAction::triggered, this, [this] {
    StartOver(state_, random_);
    render();
  });
  connect(w->mnuPrint, &QAction::triggered, this, &App::makeTest);
  connect(w->mnuQuit, &QAction::triggered, this, &App::end);
  connect(w->mnuAbout, &QAction::triggered, this, [this] { message(AboutMessage()); });
  connect(w->Timer1, &QTimer::timeout, this, &App::tick);
  connect(w, &MainWindow::closeRequested, this, &App::end);
}

void App::start() {
  StartUp(state_, random_);
  ensureOutputWindow();
  placeAtStart();
  new PlaceWhenFramed(main_, [this] { placeAtStart(); });
  render();
  score_->show();
  main_->show();
  main_->activateWindow();
}

void App::placeAtStart() {
  main_->adjustSize();
  main_->move(centredOnScreen(main_->frameGeometry().size()));
  // The score window stands against the main window's right edge, tops level.
  const QRect frame = main_->frameGeometry();
  score_->move(frame.left() + frame.width(), frame.top());
}

void App::end() {
  if (ended_) return;
  ended_ = true;
  main_->Timer1->stop();
  const auto windows = QApplication::topLevelWidgets();
  for (QWidget* window : windows) window->hide();
  QCoreApplication::exit(0);
}

bool App::message(const Message& shown, QWidget* parent) {
  if (QWidget* modal = QApplication::activeModalWidget()) parent = modal;
  return showMessage(parent ? parent : main_, shown);
}

void App::render() {
  MainWindow* w = main_;
  w->lblFirst->setText(text(DecimalText(state_.FirstNum)));
  w->lblOperation->setText(QString::fromLatin1(OperatorSign(state_.Operation)));
  w->lblSecond->setText(text(DecimalText(state_.SecondNum)));
  setTextIfChanged(w->txtAnswer, text(state_.answerText));
  checkItem(w->operationGroup, int(CheckedOperation(state_)));
  checkItem(w->rangeGroup, int(state_.range));
  checkItem(w->layoutGroup, int(layout_));
  checkItem(w->clockGroup, state_.ClockMode == kTimedTest ? kTimedTest : kClock);

  score_->lblCorrect->setText(text(DecimalText(state_.score.correct)));
  score_->lblWrong->setText(text(DecimalText(state_.score.wrong)));
  score_->lblMinutes->setText(text(DecimalText(state_.clock.minutes)));
  score_->lblSeconds->setText(text(TwoDigitText(state_.clock.seconds)));

  renderDialogs();
  renderOutputWindow();
}

void App::renderDialogs() {
  if (upperLimit_) setTextIfChanged(upperLimit_->txtSetMaxNum, text(upperLimitState_.text));
  if (drill_) {
    setTextIfChanged(drill_->txtDrill, text(state_.drillText));
    const QSignalBlocker blocker(drill_->vscDrill);
    drill_->vscDrill->setRange(0, drillState_.scrollMaximum);
    drill_->vscDrill->setValue(drillState_.scrollValue);
  }
  if (timeLimit_) {
    setTextIfChanged(timeLimit_->txtMinutes, text(timeLimitState_.minutesText));
    setTextIfChanged(timeLimit_->txtSeconds, text(timeLimitState_.secondsText));
  }
}

void App::renderOutputWindow() {
  if (!output_ || !sheet_ || renderedSheet_ == sheet_->sheetNumber) return;
  renderedSheet_ = sheet_->sheetNumber;
  const QSignalBlocker blocker(output_->txtText);
  const QString sheet = text(sheet_->text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  output_->txtText->setPlainText(sheet);
}

void App::chooseOperation(QAction* action) {
  ChooseOperation(state_, random_, OperationChoice(action->data().toInt()));
  render();
}

void App::chooseRange(QAction* action) {
  const auto choice = RangeChoice(action->data().toInt());
  ChooseRange(state_, choice);
  render();
  if (choice == RangeChoice::TypedLimit) {
    runUpperLimitDialog();
    if (ended_) return;
    FinishTypedLimit(state_, upperLimitState_);
  } else if (choice == RangeChoice::Drill) {
    runDrillDialog();
    if (ended_) return;
    FinishDrill(state_);
  }
  render();
}

void App::chooseLayout(QAction* action) {
  layout_ = Layout(action->data().toInt());
  applyLayout(layout_);
  render();
}

void App::applyLayout(Layout layout) {
  const LayoutGeometry& g = GeometryOf(layout);
  MainWindow* w = main_;
  w->move(screenGeometry().topLeft() + twipsPoint(g.window.left, g.window.top));
  w->client->setFixedSize(twipsSize(g.unitsAcross, g.unitsDown));
  w->lblFirst->move(twipsPoint(g.lblFirst.left, g.lblFirst.top));
  w->lblOperation->move(twipsPoint(g.lblOperation.left, g.lblOperation.top));
  w->lblSecond->move(twipsPoint(g.lblSecond.left, g.lblSecond.top));
  w->Line1->setVisible(g.lineShown);
  w->lblEqual->setVisible(g.equalShown);
  if (g.equalShown) w->lblEqual->move(twipsPoint(g.lblEqual.left, g.lblEqual.top));
  w->txtAnswer->move(twipsPoint(g.txtAnswer.left, g.txtAnswer.top));
  w->adjustSize();
}

void App::chooseClockMode(QAction* action) {
  ChooseClockMode(state_, static_cast<std::int16_t>(action->data().toInt()));
  render();
}

void App::tick() {
  if (Tick(state_) == TickOutcome::TimeUp) {
    render();
    message(TimeUpMessage());
    if (ended_) return;
    const bool yes = message(StartOverQuestion());
    if (ended_) return;
    if (!StartOverAfterTimeUp(state_, yes)) {
      end();
      return;
    }
  }
  render();
}

UpperLimitDialog* App::ensureUpperLimitDialog() {
  if (upperLimit_) return upperLimit_;
  upperLimit_ = new UpperLimitDialog(main_);
  connect(upperLimit_->txtSetMaxNum, &QLineEdit::textEdited, this,
          [this](const QString& typed) { upperLimitState_.text = typed.toStdString(); });
  connect(upperLimit_->cmdOK, &QPushButton::clicked, this, [this] {
    const auto shown = ConfirmUpperLimit(state_, upperLimitState_, drillState_);
    render();
    if (shown) message(*shown);
    if (!ended_ && upperLimit_) upperLimit_->accept();
  });
  return upperLimit_;
}

DrillDialog* App::ensureDrillDialog() {
  if (drill_) return drill_;
  drill_ = new DrillDialog(main_);
  connect(drill_->txtDrill, &QLineEdit::textEdited, this, [this](const QString& typed) {
    DrillTextChanged(state_, drillState_, typed.toStdString());
    renderDialogs();
  });
  connect(drill_->vscDrill, &QScrollBar::valueChanged, this, [this](int value) {
    DrillScrolled(state_, drillState_, value);
    renderDialogs();
  });
  connect(drill_->cmdOK, &QPushButton::clicked, drill_, &QDialog::accept);
  return drill_;
}

TimeLimitDialog* App::ensureTimeLimitDialog() {
  if (timeLimit_) return timeLimit_;
  timeLimit_ = new TimeLimitDialog(main_);
  connect(timeLimit_->txtMinutes, &QLineEdit::textEdited, this,
          [this](const QString& typed) { timeLimitState_.minutesText = typed.toStdString(); });
  connect(timeLimit_->txtSeconds, &QLineEdit::textEdited, this,
          [this](const QString& typed) { timeLimitState_.secondsText = typed.toStdString(); });
  connect(timeLimit_->cmdSetTime, &QPushButton::clicked, this, [this] {
    const auto refused = ConfirmTimeLimit(state_, timeLimitState_);
    if (refused) {
      message(*refused);
      return;
    }
    timeLimit_->accept();
    render();
  });
  // Centred on the screen by its outer size when it is created.
  auto centre = [dialog = timeLimit_.data()] {
    dialog->move(centredOnScreen(dialog->frameGeometry().size()));
  };
  centre();
  new PlaceWhenFramed(timeLimit_, centre);
  return timeLimit_;
}

void App::runModal(QDialog* dialog, const std::function<void()>& forget) {
  renderDialogs();
  const int result = dialog->exec();
  // Escape does nothing in these dialogs, so a dialog that returns without OK
  // was closed by its close box: it is gone, and the next use starts afresh
  // from its declared contents.
  if (!ended_ && result == QDialog::Rejected) {
    forget();
    dialog->deleteLater();
  }
}

void App::runUpperLimitDialog() {
  runModal(ensureUpperLimitDialog(), [this] {
    upperLimitState_ = UpperLimitDialogState{};
    upperLimit_.clear();
  });
}

void App::runDrillDialog() {
  runModal(ensureDrillDialog(), [this] {
    CreateDrillDialog(state_, drillState_);
    drill_.clear();
  });
}

void App::runTimeLimitDialog() {
  runModal(ensureTimeLimitDialog(), [this] {
    timeLimitState_ = TimeLimitDialogState{};
    timeLimit_.clear();
  });
  if (ended_) return;
  FinishSetTimer(state_);
  render();
}

OutputWindow* App::ensureOutputWindow() {
  if (output_) return output_;
  output_ = new OutputWindow;
  sheet_.emplace();
  renderedSheet_ = -1;
  OutputWindow* window = output_;
  // Closing discards the window's state at once; the window deletes itself.
  connect(window, &OutputWindow::closed, this, [this] {
    output_.clear();
    sheet_.reset();
  });
  connect(window->txtText, &QPlainTextEdit::textChanged, this, [this, window] {
    if (!sheet_ || output_ != window) return;
    sheet_->text = WithCrLf(window->sheetText().toStdString());
  });
  connect(window->mnuSave, &QAction::triggered, this,
          [this] { runFileCommand(FileCommand::Save); });
  connect(window->mnuSaveAs, &QAction::triggered, this,
          [this] { runFileCommand(FileCommand::SaveAs); });
  connect(window->mnuAppend, &QAction::triggered, this,
          [this] { runFileCommand(FileCommand::Append); });
  connect(window->mnuAppendTo, &QAction::triggered, this,
          [this] { runFileCommand(FileCommand::AppendTo); });
  // At the screen's left edge (10 twips in), centred vertically by its outer height.
  auto place = [window] {
    const QRect screen = screenGeometry();
    const int top = qRound(CentredStart(screen.height(), window->frameGeometry().height()));
    window->move(screen.topLeft() + QPoint(twips(10), top));
  };
  place();
  new PlaceWhenFramed(window, place);
  return window;
}

void App::makeTest() {
  OutputWindow* window = ensureOutputWindow();
  MakeTest(state_, random_, *sheet_);
  render();
  window->mnuPrint->setVisible(false);
  window->mnuPrint->setEnabled(false);
  // A minimised window comes back, so that the new sheet is seen.
  if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  window->activateWindow();
}

void App::runFileCommand(FileCommand command) {
  if (!sheet_ || !output_) return;
  std::optional<std::string> confirmed;
  if (AsksForFile(command, *sheet_)) {
    const auto name = output_->askForFileName(text(sheet_->rememberedName));
    if (ended_ || !sheet_ || !name) return;
    confirmed = name->toStdString();
  }
  if (const auto failure = WriteSheet(command, *sheet_, confirmed)) message(*failure, output_);
}

}  // namespace sumbreeze::ui
