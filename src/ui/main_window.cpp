// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QShortcut>
#include <QTimer>
#include <algorithm>

#include "drill/problem_generator.h"
#include "drill/text_rules.h"
#include "options/operation_menu.h"
#include "timing/clock.h"
#include "ui/desktop/speech.h"
#include "ui/fit.h"
#include "ui/fitted_label.h"
#include "ui/icons.h"
#include "ui/menus.h"
#include "ui/style.h"
#include "ui/twips.h"

namespace sumbreeze::ui {
namespace {

template <typename Widget>
Widget* named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

FittedLabel* problemLabel(QWidget* parent, const char* name, const QFont& font,
                          Qt::Alignment alignment) {
  auto* label = named(new FittedLabel(font, parent), name);
  label->setAlignment(alignment | Qt::AlignTop);
  paintBackground(label, colour::kWhite);
  return label;
}

// The window as first created: the vertical column, with the first number at
// left 360 and the answer box at left 960 (the Vertical command puts both at
// 1320), and the equals sign waiting beyond the client area's right edge.
LayoutGeometry atCreation() {
  LayoutGeometry created = GeometryOf(Layout::Vertical);
  created.lblFirst.left = 360;
  created.txtAnswer.left = 960;
  created.lblEqual = {5760, 360};
  return created;
}

// The declared fonts: the window font, for every control without a font of
// its own, and the operator's, of normal weight.
QFont windowFont(const Scaled& at) { return serifFont(at.points(72), true); }
QFont operatorFont(const Scaled& at) { return serifFont(at.points(72), false); }

// Checks the item of `group` whose value is `value`.
void checkItem(QActionGroup* group, int value) {
  for (QAction* action : group->actions()) {
    if (action->data().toInt() == value) action->setChecked(true);
  }
}

QString text(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), places_(atCreation()) {
  setObjectName(QStringLiteral("frmSumbreeze"));
  setWindowTitle(QStringLiteral("Verovozaru"));
  setWindowIcon(iconOf(IconKind::Main));
  // A fixed single border: a title bar with its system menu and close box,
  // no minimise or maximise button, and no resizing.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

  createControls();
  createMenus();
  applyFonts();
  applyGeometry();
  lblEqual->showText(QStringLiteral("="));
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  Timer1 = named(new QTimer(this), "Timer1");
  Timer1->setTimerType(Qt::PreciseTimer);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &MainWindow::ticked);
  Timer1->start();
}

QSize MainWindow::declaredClient(const LayoutGeometry& geometry) {
  return {geometry.unitsAcross, geometry.unitsDown};
}

void MainWindow::createControls() {
  client_ = named(new QWidget(this), "client");
  paintBackground(client_, colour::kWhite);
  setCentralWidget(client_);
  const Scaled at(factor_);
  // Made in reading order, which is the order a screen reader reads them in:
  // the problem, then the equals sign and the answer.
  lblFirst = problemLabel(client_, "lblFirst", windowFont(at), Qt::AlignRight);
  lblFirst->setAccessibleDescription(QStringLiteral("First number"));
  lblOperation = problemLabel(client_, "lblOperation", operatorFont(at), Qt::AlignRight);
  lblOperation->setAccessibleDescription(QStringLiteral("Operator"));
  lblSecond = problemLabel(client_, "lblSecond", windowFont(at), Qt::AlignRight);
  lblSecond->setAccessibleDescription(QStringLiteral("Second number"));

  Line1 = named(new QWidget(client_), "Line1");
  paintBackground(Line1, colour::kBlack);

  lblEqual = problemLabel(client_, "lblEqual", windowFont(at), Qt::AlignHCenter);
  // Until the equation layout shows it, the equals sign lies beyond the
  // client area's right edge, where nobody sees it; hidden, a screen reader
  // does not read it between the problem and the answer box either.
  lblEqual->hide();

  txtAnswer = named(new QLineEdit(client_), "txtAnswer");
  txtAnswer->setFrame(false);
  txtAnswer->setAlignment(Qt::AlignRight);
  txtAnswer->setAccessibleName(QStringLiteral("Answer"));
  // Flat on the white window, whatever the desktop's colours for text boxes.
  QPalette answerColours = txtAnswer->palette();
  answerColours.setColor(QPalette::Base, colour::kWhite);
  txtAnswer->setPalette(answerColours);
  paintText(txtAnswer, colour::kDarkBlue);
  connect(txtAnswer, &QLineEdit::textEdited, this, &MainWindow::answerEdited);
  connect(txtAnswer, &QLineEdit::returnPressed, this, &MainWindow::answerEntered);

  txtAnswer->setFocus();
}

void MainWindow::applyGeometry() {
  const Scaled at(factor_);
  const LayoutGeometry& g = places_;
  client_->setFixedSize(at.size(g.unitsAcross, g.unitsDown));
  lblFirst->setGeometry(at.rect(g.lblFirst.left, g.lblFirst.top, 3255, 1575));
  lblOperation->setGeometry(at.rect(g.lblOperation.left, g.lblOperation.top, 1335, 1455));
  lblSecond->setGeometry(at.rect(g.lblSecond.left, g.lblSecond.top, 1695, 1575));
  // The answer line: 10 pixels thick, centred on the declared line from
  // (240, 3840) to (4080, 3840).
  const int thickness = std::max(1, at.screenPixels(10));
  Line1->setGeometry(at.twips(240), at.twips(3840) - thickness / 2, at.twips(4080 - 240),
                     thickness);
  lblEqual->setGeometry(at.rect(g.lblEqual.left, g.lblEqual.top, 1095, 1455));
  txtAnswer->setGeometry(at.rect(g.txtAnswer.left, g.txtAnswer.top, 3135, 1650));
}

void MainWindow::applyFonts() {
  const Scaled at(factor_);
  // The window font, for every control without a font of its own.
  client_->setFont(windowFont(at));
  lblFirst->setDeclaredFont(windowFont(at));
  lblOperation->setDeclaredFont(operatorFont(at));
  lblSecond->setDeclaredFont(windowFont(at));
  lblEqual->setDeclaredFont(windowFont(at));
  txtAnswer->setFont(windowFont(at));
  // The menu bar keeps the system's menu font, shrunk with the window.
  scaleMenuBar(menuBar(), factor_, at.twips(places_.unitsAcross));
}

void MainWindow::createMenus() {
  auto item = [](QMenu* menu, const char* name, const char* caption) {
    return named(menu->addAction(QString::fromLatin1(caption)), name);
  };
  auto separator = [](QMenu* menu, const char* name) { named(menu->addSeparator(), name); };
  auto menu = [](auto* parent, const char* name, const char* caption) {
    QMenu* created = named(parent->addMenu(QString::fromLatin1(caption)), name);
    created->menuAction()->setObjectName(QString::fromLatin1(name));
    return created;
  };
  // An exclusive group of check marks; each item carries the value that its
  // command chooses, and the group says which was chosen.
  auto group = [this](std::initializer_list<std::pair<QAction*, int>> members, QAction* checked,
                      auto chosen) {
    auto* actionGroup = new QActionGroup(this);
    actionGroup->setExclusive(true);
    for (auto [action, value] : members) {
      action->setCheckable(true);
      action->setData(value);
      actionGroup->addAction(action);
    }
    checked->setChecked(true);
    connect(actionGroup, &QActionGroup::triggered, this,
            [chosen](QAction* action) { chosen(action->data().toInt()); });
    return actionGroup;
  };

  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("menuBar"));

  QMenu* mnuOptions = menu(bar, "mnuOptions", "Options");
  QAction* mnuMixem = item(mnuOptions, "mnuMixem", "Mix 'em up");
  separator(mnuOptions, "mnuDash1");
  QAction* mnuAddition = item(mnuOptions, "mnuAddition", "Addition Only");
  QAction* mnuSubtraction = item(mnuOptions, "mnuSubtraction", "Subtraction Only");
  QAction* mnuMultiplication = item(mnuOptions, "mnuMultiplication", "Multiplication Only");
  QAction* mnuDivision = item(mnuOptions, "mnuDivision", "Division Only");
  separator(mnuOptions, "mnudash3");
  QMenu* mnuUpper = menu(mnuOptions, "mnuUpper", "Range...");
  QAction* mnuSet10 = item(mnuUpper, "mnuSet10", "Upper Limit of 10");
  QAction* mnuSet12 = item(mnuUpper, "mnuSet12", "Upper Limit of 12");
  QAction* mnuSetMaxNum = item(mnuUpper, "mnuSetMaxNum", "Set Upper Limit to .....");
  QAction* mnuDrill = item(mnuUpper, "mnuDrill", "Drill...");
  separator(mnuOptions, "mnuDash2");
  QMenu* mnuMode = menu(mnuOptions, "mnuMode", "Mode...");
  QAction* mnuVertical = item(mnuMode, "mnuVertical", "Vertical");
  QAction* mnuEquation = item(mnuMode, "mnuEquation", "Equation");
  separator(mnuOptions, "mnudash4");
  QMenu* mnuClockMode = menu(mnuOptions, "mnuClockMode", "Clock Mode...");
  QAction* mnuClock = item(mnuClockMode, "mnuClock", "Clock");
  QAction* mnuTimer = item(mnuClockMode, "mnuTimer", "Timed Test");
  separator(mnuClockMode, "mnuDash5");
  QAction* mnuSetTimer = item(mnuClockMode, "mnuSetTimer", "Set Timer Value...");

  QAction* mnuReset = named(bar->addAction(QStringLiteral("Start Over")), "mnuReset");
  QMenu* mnuTools = menu(bar, "mnuTools", "Tools");
  QAction* mnuPrint = item(mnuTools, "mnuPrint", "Make a Test");
  QAction* mnuQuit = named(bar->addAction(QStringLiteral("Quit")), "mnuQuit");
  QMenu* mnuHelp = menu(bar, "mnuHelp", "Help");
  QAction* mnuAbout = item(mnuHelp, "mnuAbout", "About");

  // The menus have no access keys; F10 reaches the menu bar from the keyboard.
  addMenuKey(this);
  // F2 has the screen reader say the score. It types no character, so the
  // answer box still gets every character and acts on Enter alone.
  auto* scoreKey = new QShortcut(QKeySequence(Qt::Key_F2), this);
  scoreKey->setObjectName(QStringLiteral("scoreKey"));
  connect(scoreKey, &QShortcut::activated, this, &MainWindow::scoreAsked);

  operationGroup_ =
      group({{mnuMixem, int(OperationChoice::Mixed)},
             {mnuAddition, int(OperationChoice::Addition)},
             {mnuSubtraction, int(OperationChoice::Subtraction)},
             {mnuMultiplication, int(OperationChoice::Multiplication)},
             {mnuDivision, int(OperationChoice::Division)}},
            mnuMixem, [this](int value) { emit operationChosen(OperationChoice(value)); });
  rangeGroup_ = group({{mnuSet10, int(RangeChoice::Limit10)},
                       {mnuSet12, int(RangeChoice::Limit12)},
                       {mnuSetMaxNum, int(RangeChoice::TypedLimit)},
                       {mnuDrill, int(RangeChoice::Drill)}},
                      mnuSet12, [this](int value) { emit rangeChosen(RangeChoice(value)); });
  layoutGroup_ = group({{mnuVertical, int(Layout::Vertical)}, {mnuEquation, int(Layout::Equation)}},
                       mnuVertical, [this](int value) { emit layoutChosen(Layout(value)); });
  clockGroup_ = group({{mnuClock, kClock}, {mnuTimer, kTimedTest}}, mnuTimer, [this](int value) {
    emit clockModeChosen(static_cast<std::int16_t>(value));
  });

  connect(mnuSetTimer, &QAction::triggered, this, &MainWindow::timeLimitChosen);
  connect(mnuReset, &QAction::triggered, this, &MainWindow::startOverChosen);
  connect(mnuPrint, &QAction::triggered, this, &MainWindow::makeTestChosen);
  connect(mnuQuit, &QAction::triggered, this, &MainWindow::quitChosen);
  connect(mnuAbout, &QAction::triggered, this, &MainWindow::aboutChosen);
}

void MainWindow::showState(const DrillState& state, Layout layout) {
  lblFirst->showText(text(DecimalText(state.FirstNum)));
  lblOperation->showText(QString::fromLatin1(OperatorSign(state.Operation)));
  lblSecond->showText(text(DecimalText(state.SecondNum)));
  const QString answer = text(state.answerText);
  if (txtAnswer->text() != answer) txtAnswer->setText(answer);
  // Read whenever the answer box has the focus: the question it answers, and
  // nothing else (what happened is said by the app, once).
  describe(txtAnswer, text(ProblemPhrase(state)));
  checkItem(operationGroup_, int(CheckedOperation(state)));
  checkItem(rangeGroup_, int(state.range));
  checkItem(layoutGroup_, int(layout));
  checkItem(clockGroup_, CheckedClockMode(state));
}

void MainWindow::showLayout(const LayoutGeometry& geometry, double factor) {
  // A hidden equals sign keeps its place.
  const Place equalPlace = geometry.equalShown ? geometry.lblEqual : places_.lblEqual;
  places_ = geometry;
  places_.lblEqual = equalPlace;
  Line1->setVisible(geometry.lineShown);
  lblEqual->setVisible(geometry.equalShown);
  showAt(factor);
}

void MainWindow::setFitFactor(double factor) {
  if (factor != factor_) showAt(factor);
}

void MainWindow::showAt(double factor) {
  if (factor != factor_) {
    factor_ = factor;
    applyFonts();
  }
  applyGeometry();
  adjustSize();
}

void MainWindow::stopTimer() { Timer1->stop(); }

void MainWindow::say(const QString& words) { sumbreeze::ui::say(txtAnswer, words); }

void MainWindow::closeEvent(QCloseEvent* event) {
  // Closing the drill window ends the program; the app decides how.
  event->ignore();
  emit closeRequested();
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Whenever the window becomes active the answer box takes the focus, so
  // the learner can type at once.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) txtAnswer->setFocus();
}

}  // namespace sumbreeze::ui
