// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests' lookups and steps (controls.h), compiled once for every
// test program.
#include "controls.h"

#include "ui/app_test_access.h"

using sumbreeze::ui::AppTestAccess;

namespace sumbreeze::test {

namespace detail {

// Records the failure with Qt Test before throwing, so the report stands even when a catcher
// swallows the exception. The file and line reported are this function's, not the caller's.
void fail(const QString& what) {
  QTest::qFail(qPrintable(what), __FILE__, __LINE__);
  throw MissingControl(what.toStdString());
}

}  // namespace detail

QMainWindow* mainWindow(const ui::App& app) { return AppTestAccess::mainWindow(app); }
QWidget* scoreWindow(const ui::App& app) { return AppTestAccess::scoreWindow(app); }
QMainWindow* outputWindow(const ui::App& app) { return AppTestAccess::outputWindow(app); }
QDialog* upperLimitDialog(const ui::App& app) { return AppTestAccess::upperLimitDialog(app); }
QDialog* drillDialog(const ui::App& app) { return AppTestAccess::drillDialog(app); }
QDialog* timeLimitDialog(const ui::App& app) { return AppTestAccess::timeLimitDialog(app); }

// qobject_cast gives null both for a window that is no dialog and for a null modal. Either case,
// or a dialog of another name, fails the test and names what came instead, or "no window".
QDialog* dialogNamed(QWidget* modal, const char* name) {
  auto* dialog = qobject_cast<QDialog*>(modal);
  if (!dialog || dialog->objectName() != QLatin1String(name)) {
    detail::fail(
        QStringLiteral("%1 where %2 was expected")
            .arg(modal ? modal->objectName() : QStringLiteral("no window"), QLatin1String(name)));
  }
  return dialog;
}

// Only a line edit or a label yields text; any other widget fails the test. Because fail throws
// and never returns, control cannot run off the end.
QString text(const QWidget* window, const char* name) {
  QWidget* control = child<QWidget>(window, name);
  if (auto* box = qobject_cast<QLineEdit*>(control)) return box->text();
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  detail::fail(QStringLiteral("%1 shows no text").arg(QLatin1String(name)));
}

QString problem(const QWidget* main) {
  return text(main, "lblFirst") + text(main, "lblOperation") + text(main, "lblSecond");
}

QString clockText(const QWidget* score) {
  return text(score, "lblMinutes") + text(score, "lblColon") + text(score, "lblSeconds");
}

QString counts(const QWidget* score) {
  return text(score, "lblCorrect") + QLatin1Char('/') + text(score, "lblWrong");
}

void choose(const QWidget* window, const char* item) { child<QAction>(window, item)->trigger(); }

// Keys go through the box's own key handling, as a learner's typing would. Return then submits the
// answer.
void answer(const QWidget* main, const QString& typed) {
  auto* box = child<QLineEdit>(main, "txtAnswer");
  QTest::keyClicks(box, typed);
  QTest::keyClick(box, Qt::Key_Return);
}

// Each listed item stands in for its whole action group, and every checked action in that group is
// added. An exclusive group therefore gives one name per member, in this list's order.
QStringList checkedItems(const QWidget* main) {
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

// Selecting all first makes the insert replace the text in a single edit. An empty text is sent
// instead as a Delete key press, so the box still sees an edit that clears it.
void paste(QLineEdit* box, const QString& text) {
  box->selectAll();
  if (text.isEmpty()) {
    QTest::keyClick(box, Qt::Key_Delete);
  } else {
    box->insert(text);
  }
}

// With all selected, the first typed key replaces the old text. For an empty text, Delete clears
// the box and keyClicks then types nothing.
void typeOver(QLineEdit* box, const QString& text) {
  box->selectAll();
  if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
}

// The App keeps random's address, so the caller must keep random alive longer than the returned
// app. Timer1 is stopped right after start, so no real tick moves the clock during a test.
std::unique_ptr<ui::App> startApp(RandomSource& random) {
  auto app = std::make_unique<ui::App>(&random);
  app->start();
  child<QTimer>(mainWindow(*app), "Timer1")->stop();
  return app;
}

}  // namespace sumbreeze::test
