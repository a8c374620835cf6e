// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QShortcut>

#include "drill/drill_state.h"
#include "options/layouts.h"
#include "options/operation_menu.h"
#include "ui/icons.h"
#include "ui/twips.h"

namespace sumbreeze::ui {
namespace {

const QColor kWhite(255, 255, 255);
const QColor kDarkBlue(0, 0, 64);

template <typename Widget>
Widget* named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QLabel* problemLabel(QWidget* parent, const char* name, QRect place, const QFont& font,
                     Qt::Alignment alignment) {
  auto* label = named(new QLabel(parent), name);
  label->setGeometry(place);
  label->setFont(font);
  label->setAlignment(alignment | Qt::AlignTop);
  paintBackground(label, kWhite);
  return label;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmSumbreeze"));
  setWindowTitle(QStringLiteral("Verovozaru"));
  setWindowIcon(iconOf(IconKind::Main));
  // A fixed single border: a title bar with its system menu and close box,
  // no minimise or maximise button, and no resizing.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

  createControls();
  createMenus();
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  Timer1 = named(new QTimer(this), "Timer1");
  Timer1->setTimerType(Qt::PreciseTimer);
  Timer1->setInterval(1000);
  Timer1->start();
}

void MainWindow::createControls() {
  client = named(new QWidget(this), "client");
  client->setFixedSize(twipsSize(4530, 6240));
  paintBackground(client, kWhite);
  setCentralWidget(client);
  // The window font, for every control without a font of its own. The menu
  // bar keeps the system's menu font.
  const QFont windowFont = declaredFont(QStringLiteral("Times New Roman"), 72, true);
  client->setFont(windowFont);
  const QFont operatorFont = declaredFont(QStringLiteral("Times New Roman"), 72, false);
  lblFirst =
      problemLabel(client, "lblFirst", twipsRect(360, 360, 3255, 1575), windowFont, Qt::AlignRight);
  lblFirst->setAccessibleDescription(QStringLiteral("First number"));
  lblSecond = problemLabel(client, "lblSecond", twipsRect(1920, 2160, 1695, 1575), windowFont,
                           Qt::AlignRight);
  lblSecond->setAccessibleDescription(QStringLiteral("Second number"));
  lblOperation = problemLabel(client, "lblOperation", twipsRect(480, 2160, 1335, 1455),
                              operatorFont, Qt::AlignRight);
  lblOperation->setAccessibleDescription(QStringLiteral("Operator"));

  // The answer line: 10 pixels thick, centred on the declared line from
  // (240, 3840) to (4080, 3840).
  Line1 = named(new QWidget(client), "Line1");
  const int thickness = screenPixels(10);
  Line1->setGeometry(twips(240), twips(3840) - thickness / 2, twips(4080 - 240), thickness);
  paintBackground(Line1, Qt::black);

  txtAnswer = named(new QLineEdit(client), "txtAnswer");
  txtAnswer->setGeometry(twipsRect(960, 4080, 3135, 1650));
  txtAnswer->setFrame(false);
  txtAnswer->setAlignment(Qt::AlignRight);
  txtAnswer->setFont(windowFont);
  txtAnswer->setAccessibleName(QStringLiteral("Answer"));
  // Flat on the white window, whatever the desktop's colours for text boxes.
  QPalette answerColours = txtAnswer->palette();
  answerColours.setColor(QPalette::Base, kWhite);
  txtAnswer->setPalette(answerColours);
  paintText(txtAnswer, kDarkBlue);

  lblEqual = problemLabel(client, "lblEqual", twipsRect(5760, 360, 1095, 1455), windowFont,
                          Qt::AlignHCenter);
  lblEqual->setText(QStringLiteral("="));

  txtAnswer->setFocus();
}

void MainWindow::createMenus() {
  auto item = [](QMenu* menu, const char* name, const char* caption) {
    return named(menu->addAction(QString::fromLatin1(caption)), name);
  };
  auto separator = [](QMenu* menu, const char* name) { return named(menu->addSeparator(), name); };
  // Each item of a group carries the value that its command chooses.
  auto group = [this](std::initializer_list<std::pair<QAction*, int>> members, QAction* checked) {
    auto* actionGroup = new QActionGroup(this);
    actionGroup->setExclusive(true);
    for (auto [action, value] : members) {
      action->setCheckable(true);
      action->setData(value);
      actionGroup->addAction(action);
    }
    checked->setChecked(true);
    return actionGroup;
  };
  auto submenu = [](QMenu* menu, const char* name, const char* caption) {
    QMenu* sub = named(menu->addMenu(QString::fromLatin1(caption)), name);
    sub->menuAction()->setObjectName(QString::fromLatin1(name));
    return sub;
  };

  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("menuBar"));

  mnuOptions = named(bar->addMenu(QStringLiteral("Options")), "mnuOptions");
  mnuMixem = item(mnuOptions, "mnuMixem", "Mix 'em up");
  mnuDash1 = separator(mnuOptions, "mnuDash1");
  mnuAddition = item(mnuOptions, "mnuAddition", "Addition Only");
  mnuSubtraction = item(mnuOptions, "mnuSubtraction", "Subtraction Only");
  mnuMultiplication = item(mnuOptions, "mnuMultiplication", "Multiplication Only");
  mnuDivision = item(mnuOptions, "mnuDivision", "Division Only");
  mnudash3 = separator(mnuOptions, "mnudash3");
  mnuUpper = submenu(mnuOptions, "mnuUpper", "Range...");
  mnuSet10 = item(mnuUpper, "mnuSet10", "Upper Limit of 10");
  mnuSet12 = item(mnuUpper, "mnuSet12", "Upper Limit of 12");
  mnuSetMaxNum = item(mnuUpper, "mnuSetMaxNum", "Set Upper Limit to .....");
  mnuDrill = item(mnuUpper, "mnuDrill", "Drill...");
  mnuDash2 = separator(mnuOptions, "mnuDash2");
  mnuMode = submenu(mnuOptions, "mnuMode", "Mode...");
  mnuVertical = item(mnuMode, "mnuVertical", "Vertical");
  mnuEquation = item(mnuMode, "mnuEquation", "Equation");
  mnudash4 = separator(mnuOptions, "mnudash4");
  mnuClockMode = submenu(mnuOptions, "mnuClockMode", "Clock Mode...");
  mnuClock = item(mnuClockMode, "mnuClock", "Clock");
  mnuTimer = item(mnuClockMode, "mnuTimer", "Timed Test");
  mnuDash5 = separator(mnuClockMode, "mnuDash5");
  mnuSetTimer = item(mnuClockMode, "mnuSetTimer", "Set Timer Value...");

  mnuReset = named(bar->addAction(QStringLiteral("Start Over")), "mnuReset");
  mnuTools = named(bar->addMenu(QStringLiteral("Tools")), "mnuTools");
  mnuPrint = item(mnuTools, "mnuPrint", "Make a Test");
  mnuQuit = named(bar->addAction(QStringLiteral("Quit")), "mnuQuit");
  mnuHelp = named(bar->addMenu(QStringLiteral("Help")), "mnuHelp");
  mnuAbout = item(mnuHelp, "mnuAbout", "About");

  for (QMenu* menu : {mnuOptions, mnuTools, mnuHelp}) {
    menu->menuAction()->setObjectName(menu->objectName());
  }

  // The menus have no access keys; F10 opens the menu bar from the keyboard,
  // and the arrow keys, Enter and Escape go on from there.
  auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
  menuKey->setObjectName(QStringLiteral("menuKey"));
  connect(menuKey, &QShortcut::activated, this,
          [this] { menuBar()->setActiveAction(mnuOptions->menuAction()); });

  operationGroup = group({{mnuMixem, int(OperationChoice::Mixed)},
                          {mnuAddition, int(OperationChoice::Addition)},
                          {mnuSubtraction, int(OperationChoice::Subtraction)},
                          {mnuMultiplication, int(OperationChoice::Multiplication)},
                          {mnuDivision, int(OperationChoice::Division)}},
                         mnuMixem);
  rangeGroup = group({{mnuSet10, int(RangeChoice::Limit10)},
                      {mnuSet12, int(RangeChoice::Limit12)},
                      {mnuSetMaxNum, int(RangeChoice::TypedLimit)},
                      {mnuDrill, int(RangeChoice::Drill)}},
                     mnuSet12);
  layoutGroup = group({{mnuVertical, int(Layout::Vertical)}, {mnuEquation, int(Layout::Equation)}},
                      mnuVertical);
  clockGroup = group({{mnuClock, kClock}, {mnuTimer, kTimedTest}}, mnuTimer);
}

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
