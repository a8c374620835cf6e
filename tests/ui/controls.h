// SPDX-License-Identifier: GPL-3.0-or-later
// The app's windows and their controls as the window tests reach them: the
// windows through App's accessors, seen only as Qt's own classes, and every
// control, menu, menu item and timer by its declared name.
#pragma once

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <stdexcept>

#include "drill/random_source.h"
#include "ui/app.h"
#include "ui/desktop/run.h"

namespace sumbreeze::test {

// Thrown after a failed lookup has failed the test. Qt Test reports it and
// stops the program, where a null pointer would crash it without a word;
// ModalAnswers catches it, so a failing handler only closes its window.
struct MissingControl : std::runtime_error {
  using std::runtime_error::runtime_error;
};

namespace detail {

// Fails the test with `what` and throws MissingControl.
[[noreturn]] void fail(const QString& what);

// The objects named `name` below `object`, without entering the other
// windows it owns (its dialogs and message boxes); its menus are its own.
template <class T>
void collect(const QObject* object, const QString& name, QList<T*>& found) {
  for (QObject* child : object->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget && widget->isWindow() && !qobject_cast<QMenu*>(widget)) continue;
    if (auto* match = qobject_cast<T*>(child); match && child->objectName() == name) {
      found << match;
    }
    collect(child, name, found);
  }
}

}  // namespace detail

// The window tests close and hide windows all the time: only App::end() may
// end the program, never the last window closed. Set while the program starts,
// before QTEST_MAIN makes the QApplication, which keeps the setting.
inline const bool kOnlyEndEndsTheProgram = [] {
  QApplication::setQuitOnLastWindowClosed(false);
  return true;
}();

// The app's windows, as the Qt classes its accessors give; null while a
// window does not exist.
QMainWindow* mainWindow(const ui::App& app);
QWidget* scoreWindow(const ui::App& app);
QMainWindow* outputWindow(const ui::App& app);
QDialog* upperLimitDialog(const ui::App& app);
QDialog* drillDialog(const ui::App& app);
QDialog* timeLimitDialog(const ui::App& app);

// The modal window a handler was given, checked to be the dialog of this
// name.
QDialog* dialogNamed(QWidget* modal, const char* name);

// The one control, menu, menu item or timer of `window` with this name and
// type. Fails the test when there is none, or more than one.
template <class T>
T* child(const QWidget* window, const char* name) {
  const QString wanted = QString::fromLatin1(name);
  if (!window) detail::fail(QStringLiteral("no window to hold %1").arg(wanted));
  QList<T*> found;
  detail::collect(window, wanted, found);
  if (found.size() != 1) {
    detail::fail(
        QStringLiteral("%1 %2 named %3 in %4")
            .arg(found.isEmpty() ? QStringLiteral("no") : QString::number(found.size()))
            .arg(QLatin1String(T::staticMetaObject.className()), wanted, window->objectName()));
  }
  return found.first();
}

// The text of a label or a text box.
QString text(const QWidget* window, const char* name);

// The problem on show in the main window: "7+5".
QString problem(const QWidget* main);

// The score window's clock as it reads: "4:00".
QString clockText(const QWidget* score);

// The score window's counts: "correct/wrong".
QString counts(const QWidget* score);

// Chooses a menu item of `window`.
void choose(const QWidget* window, const char* item);

// Types into the main window's answer box and presses Enter.
void answer(const QWidget* main, const QString& typed);

// The names of the main window's menu items that carry a check mark: the
// operation's, the range's, the layout's and the clock's, in that order.
QStringList checkedItems(const QWidget* main);

// Replaces the whole text of a box at once, as a paste does.
void paste(QLineEdit* box, const QString& text);

// Types over the whole text of a box, one key at a time.
void typeOver(QLineEdit* box, const QString& text);

// An app started on `random`, with Timer1 stopped: the test ticks the clock
// by hand.
std::unique_ptr<ui::App> startApp(RandomSource& random);

}  // namespace sumbreeze::test

// The window tests run in a process set up as the program's own (no settings,
// the menus' style), as soon as QTEST_MAIN has made the
// application.
inline void setUpWindowTestAsTheProgram() { sumbreeze::ui::setUpProcess(); }
Q_COREAPP_STARTUP_FUNCTION(setUpWindowTestAsTheProgram)
