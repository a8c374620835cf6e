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
#include "ui/run.h"

namespace sumbreeze::test {

// Thrown after a failed lookup has failed the test. Qt Test reports it and
// stops the program, where a null pointer would crash it without a word;
// ModalAnswers catches it, so a failing handler only closes its window.
struct MissingControl : std::runtime_error {
  using std::runtime_error::runtime_error;
};

namespace detail {

[[noreturn]] inline void fail(const QString& what) {
  QTest::qFail(qPrintable(what), __FILE__, __LINE__);
  throw MissingControl(what.toStdString());
}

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
inline QMainWindow* mainWindow(const ui::App& app) { return app.mainWindow(); }
inline QWidget* scoreWindow(const ui::App& app) { return app.scoreWindow(); }
inline QMainWindow* outputWindow(const ui::App& app) { return app.outputWindow(); }
inline QDialog* upperLimitDialog(const ui::App& app) { return app.upperLimitDialog(); }
inline QDialog* drillDialog(const ui::App& app) { return app.drillDialog(); }
inline QDialog* timeLimitDialog(const ui::App& app) { return app.timeLimitDialog(); }

// The modal window a handler was given, checked to be the dialog of this
// name.
inline QDialog* dialogNamed(QWidget* modal, const char* name) {
  auto* dialog = qobject_cast<QDialog*>(modal);
  if (!dialog || dialog->objectName() != QLatin1String(name)) {
    detail::fail(
        QStringLiteral("%1 where %2 was expected")
            .arg(modal ? modal->objectName() : QStringLiteral("no window"), QLatin1String(name)));
  }
  return dialog;
}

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
inline QString text(const QWidget* window, const char* name) {
  QWidget* control = child<QWidget>(window, name);
  if (auto* box = qobject_cast<QLineEdit*>(control)) return box->text();
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  detail::fail(QStringLiteral("%1 shows no text").arg(QLatin1String(name)));
}

// The problem on show in the main window: "7+5".
inline QString problem(const QWidget* main) {
  return text(main, "lblFirst") + text(main, "lblOperation") + text(main, "lblSecond");
}

// The score window's clock as it reads: "4:00".
inline QString clockText(const QWidget* score) {
  return text(score, "lblMinutes") + text(score, "lblColon") + text(score, "lblSeconds");
}

// The score window's counts: "correct/wrong".
inline QString counts(const QWidget* score) {
  return text(score, "lblCorrect") + QLatin1Char('/') + text(score, "lblWrong");
}

// Chooses a menu item of `window`.
inline void choose(const QWidget* window, const char* item) {
  child<QAction>(window, item)->trigger();
}

// Types into the main window's answer box and presses Enter.
inline void answer(const QWidget* main, const QString& typed) {
  auto* box = child<QLineEdit>(main, "txtAnswer");
  QTest::keyClicks(box, typed);
  QTest::keyClick(box, Qt::Key_Return);
}

// The names of the main window's menu items that carry a check mark: the
// operation's, the range's, the layout's and the clock's, in that order.
inline QStringList checkedItems(const QWidget* main) {
  QStringList names;
  for (const char* member : {"mnuMixem", "mnuSet12", "mnuVertical", "mnuTimer"}) {
    QActionGroup* group = child<QAction>(main, member)->actionGroup();
    if (!group) detail::fail(QStringLiteral("%1 is in no group").arg(QLatin1String(member)));
    for (QAction* action : group->actions()) {
      if (action->isChecked()) names << action->objectName();
    }
  }
  return names;
}

// Replaces the whole text of a box at once, as a paste does.
inline void paste(QLineEdit* box, const QString& text) {
  box->selectAll();
  if (text.isEmpty()) {
    QTest::keyClick(box, Qt::Key_Delete);
  } else {
    box->insert(text);
  }
}

// Types over the whole text of a box, one key at a time.
inline void typeOver(QLineEdit* box, const QString& text) {
  box->selectAll();
  if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
}

// An app started on `random`, with Timer1 stopped: the test ticks the clock
// by hand.
inline std::unique_ptr<ui::App> startApp(RandomSource& random) {
  auto app = std::make_unique<ui::App>(&random);
  app->start();
  child<QTimer>(mainWindow(*app), "Timer1")->stop();
  return app;
}

}  // namespace sumbreeze::test

// The window tests run in a process set up as the program's own (no settings,
// the dialogs' face, the menus' style), as soon as QTEST_MAIN has made the
// application.
inline void setUpWindowTestAsTheProgram() { sumbreeze::ui::setUpProcess(); }
Q_COREAPP_STARTUP_FUNCTION(setUpWindowTestAsTheProgram)
