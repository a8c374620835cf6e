// SPDX-License-Identifier: GPL-3.0-or-later
// The windows keep their declared proportions, and nothing in them is cut
// off, at every scale. CTest runs this class under several scale factors and
// screen resolutions (see tests/CMakeLists.txt); alone it runs at the
// machine's own.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "controls.h"
#include "declared.h"
#include "drill/random_source.h"
#include "modal_answers.h"
#include "ui/app.h"

using namespace sumbreeze;
using namespace sumbreeze::test;
using sumbreeze::ui::App;

namespace {

// Device pixels of a length in twips on this window's screen.
double devicePixels(const QWidget* window, int twips) {
  return twips * window->screen()->logicalDotsPerInch() / 1440.0 * window->devicePixelRatioF();
}

// Whether a length in logical pixels is the declared length in twips, in
// device pixels, within one logical pixel's rounding.
bool near(const QWidget* widget, int logical, int twips) {
  const double ratio = widget->devicePixelRatioF();
  return std::abs(logical * ratio - devicePixels(widget, twips)) <= ratio + 0.01;
}

// Checks a window's (or its client area's) size.
void checkSize(const QWidget* window, int width, int height) {
  QVERIFY2(near(window, window->width(), width) && near(window, window->height(), height),
           qPrintable(QStringLiteral("%1 is %2x%3")
                          .arg(window->objectName())
                          .arg(window->width())
                          .arg(window->height())));
}

// Checks a control's place inside its window against the declared one.
void checkPlace(const QWidget* window, const char* declaredIn, const char* name) {
  const QWidget* control = child<QWidget>(window, name);
  const QRect wanted = declared::place(declaredIn, name);
  const QRect actual = control->geometry();
  QVERIFY2(near(control, actual.x(), wanted.x()) && near(control, actual.y(), wanted.y()) &&
               near(control, actual.width(), wanted.width()) &&
               near(control, actual.height(), wanted.height()),
           qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                          .arg(control->objectName())
                          .arg(actual.x())
                          .arg(actual.y())
                          .arg(actual.width())
                          .arg(actual.height())));
}

// Checks that every label, text box and button inside `window` lies within
// its parent and shows its whole text.
void checkNothingCutOff(QWidget* window, const QList<QWidget*>& outsideOnPurpose = {}) {
  const auto controls = window->findChildren<QWidget*>();
  for (QWidget* control : controls) {
    if (!control->isVisible() || outsideOnPurpose.contains(control)) continue;
    QString text;
    bool wraps = false;
    if (auto* label = qobject_cast<QLabel*>(control)) {
      text = label->text();
      wraps = label->wordWrap();
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
      text = button->text();
    } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
      text = box->text();
    } else {
      continue;
    }
    const QRect inParent = control->parentWidget()->rect();
    QVERIFY2(inParent.contains(control->geometry()), qPrintable(control->objectName()));
    const QFontMetrics metrics(control->font());
    const QRect room = control->contentsRect();
    const QRect needed = wraps ? metrics.boundingRect(room, Qt::TextWordWrap, text)
                               : metrics.tightBoundingRect(text);
    QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
             qPrintable(QStringLiteral("%1 cuts off \"%2\"").arg(control->objectName(), text)));
  }
}

}  // namespace

class ScaleTest : public QObject {
  Q_OBJECT

  EngineRandom random_{7};
  std::unique_ptr<App> app_;

 private slots:
  void init() {
    app_ = std::make_unique<App>(&random_);
    app_->start();
    child<QTimer>(test::mainWindow(*app_), "Timer1")->stop();
    QVERIFY(QTest::qWaitForWindowExposed(test::mainWindow(*app_)));
  }
  void cleanup() { app_.reset(); }

  void mainWindow() {
    QMainWindow* w = test::mainWindow(*app_);
    QWidget* client = child<QWidget>(w, "client");
    const QSize size = declared::clientSize(declared::kMain);
    checkSize(client, size.width(), size.height());
    for (const char* name : {"lblFirst", "lblSecond", "lblOperation", "txtAnswer"}) {
      checkPlace(w, declared::kMain, name);
    }
    // The answer line, 10 pixels of a 96-dpi screen thick.
    QVERIFY(std::abs(child<QWidget>(w, "Line1")->height() * w->devicePixelRatioF() -
                     devicePixels(w, 150)) <= 2);
    checkNothingCutOff(client, {child<QWidget>(w, "lblEqual")});
    // Every menu of the menu bar is on it, none folded away behind a button.
    for (QAction* menu : w->menuBar()->actions()) {
      const QRect place = w->menuBar()->actionGeometry(menu);
      QVERIFY2(!place.isEmpty() && w->menuBar()->rect().contains(place), qPrintable(menu->text()));
    }

    choose(w, "mnuEquation");
    const QSize equation = declared::clientSize(declared::kEquation);
    checkSize(client, equation.width(), equation.height());
    checkPlace(w, declared::kEquation, "lblEqual");
    checkPlace(w, declared::kEquation, "txtAnswer");
    checkNothingCutOff(client);
  }

  void scoreWindow() {
    QWidget* w = test::scoreWindow(*app_);
    const QSize size = declared::clientSize("frmScore");
    checkSize(w, size.width(), size.height());
    for (const char* name : {"fraWrong", "lblWrong", "lblSeconds"}) {
      checkPlace(w, "frmScore", name);
    }
    checkNothingCutOff(w);
  }

  void dialog() {
    ModalAnswers answers({[](QWidget* dialog) {
      QCOMPARE(dialog->objectName(), QStringLiteral("frmDrill"));
      const QSize size = declared::clientSize("frmDrill");
      checkSize(dialog, size.width(), size.height());
      checkPlace(dialog, "frmDrill", "txtDrill");
      checkPlace(dialog, "frmDrill", "cmdOK");
      checkNothingCutOff(dialog);
      child<QPushButton>(dialog, "cmdOK")->click();
    }});
    choose(test::mainWindow(*app_), "mnuDrill");
    QVERIFY(answers.allAnswered());
  }
};

QTEST_MAIN(ScaleTest)
#include "scale_test.moc"
