// SPDX-License-Identifier: GPL-3.0-or-later
// frmSumbreeze, the drill window: one problem in very large type, the answer
// box, the whole menu bar and the one-second timer. The window only shows; the
// app connects its menus, its answer box and its timer to the rules.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>

class QAction;
class QActionGroup;
class QMenu;

namespace sumbreeze::ui {

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);

  // The client area below the menu bar, sized to the layout in force.
  QWidget* client = nullptr;

  QLabel* lblFirst = nullptr;
  QLabel* lblOperation = nullptr;
  QLabel* lblSecond = nullptr;
  QWidget* Line1 = nullptr;
  QLineEdit* txtAnswer = nullptr;
  QLabel* lblEqual = nullptr;
  QTimer* Timer1 = nullptr;

  QMenu* mnuOptions = nullptr;
  QAction* mnuMixem = nullptr;
  QAction* mnuDash1 = nullptr;
  QAction* mnuAddition = nullptr;
  QAction* mnuSubtraction = nullptr;
  QAction* mnuMultiplication = nullptr;
  QAction* mnuDivision = nullptr;
  QAction* mnudash3 = nullptr;
  QMenu* mnuUpper = nullptr;
  QAction* mnuSet10 = nullptr;
  QAction* mnuSet12 = nullptr;
  QAction* mnuSetMaxNum = nullptr;
  QAction* mnuDrill = nullptr;
  QAction* mnuDash2 = nullptr;
  QMenu* mnuMode = nullptr;
  QAction* mnuVertical = nullptr;
  QAction* mnuEquation = nullptr;
  QAction* mnudash4 = nullptr;
  QMenu* mnuClockMode = nullptr;
  QAction* mnuClock = nullptr;
  QAction* mnuTimer = nullptr;
  QAction* mnuDash5 = nullptr;
  QAction* mnuSetTimer = nullptr;
  QAction* mnuReset = nullptr;
  QMenu* mnuTools = nullptr;
  QAction* mnuPrint = nullptr;
  QAction* mnuQuit = nullptr;
  QMenu* mnuHelp = nullptr;
  QAction* mnuAbout = nullptr;

  // One exclusive group for each set of check marks.
  QActionGroup* operationGroup = nullptr;
  QActionGroup* rangeGroup = nullptr;
  QActionGroup* layoutGroup = nullptr;
  QActionGroup* clockGroup = nullptr;

 signals:
  void closeRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void createControls();
  void createMenus();
};

}  // namespace sumbreeze::ui
