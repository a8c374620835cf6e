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

#include "drill/random_source.h"
#include "test_registry.h"
#include "ui/app.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/score_window.h"

using namespace sumbreeze;
using namespace sumbreeze::ui;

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

// Checks a control's place inside its window.
void checkPlace(const QWidget* control, QRect declared) {
  const QRect actual = control->geometry();
  QVERIFY2(near(control, actual.x(), declared.x()) && near(control, actual.y(), declared.y()) &&
               near(control, actual.width(), declared.width()) &&
               near(control, actual.height(), declared.height()),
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
    app_->mainWindow()->Timer1->stop();
    QVERIFY(QTest::qWaitForWindowExposed(app_->mainWindow()));
  }
  void cleanup() { app_.reset(); }

  void mainWindow() {
    MainWindow* w = app_->mainWindow();
    checkSize(w->client, 4530, 6240);
    checkPlace(w->lblFirst, QRect(360, 360, 3255, 1575));
    checkPlace(w->lblSecond, QRect(1920, 2160, 1695, 1575));
    checkPlace(w->lblOperation, QRect(480, 2160, 1335, 1455));
    checkPlace(w->txtAnswer, QRect(960, 4080, 3135, 1650));
    // The answer line, 10 pixels of a 96-dpi screen thick.
    QVERIFY(std::abs(w->Line1->height() * w->devicePixelRatioF() - devicePixels(w, 150)) <= 2);
    checkNothingCutOff(w->client, {w->lblEqual});
    // Every menu of the menu bar is on it, none folded away behind a button.
    for (QAction* menu : w->menuBar()->actions()) {
      const QRect place = w->menuBar()->actionGeometry(menu);
      QVERIFY2(!place.isEmpty() && w->menuBar()->rect().contains(place), qPrintable(menu->text()));
    }

    w->mnuEquation->trigger();
    checkSize(w->client, 10890, 2400);
    checkPlace(w->lblEqual, QRect(6360, 360, 1095, 1455));
    checkPlace(w->txtAnswer, QRect(7680, 360, 3135, 1650));
    checkNothingCutOff(w->client);
  }

  void scoreWindow() {
    ScoreWindow* w = app_->scoreWindow();
    checkSize(w, 3690, 2025);
    checkPlace(w->fraWrong, QRect(1920, 120, 1575, 1335));
    checkPlace(w->lblWrong, QRect(120, 360, 1335, 855));
    checkPlace(w->lblSeconds, QRect(3120, 1560, 375, 375));
    checkNothingCutOff(w);
  }

  void dialog() {
    bool checked = false;
    QTimer::singleShot(0, this, [&] {
      auto* dialog = qobject_cast<DrillDialog*>(QApplication::activeModalWidget());
      if (dialog) {
        checked = true;
        checkSize(dialog, 4920, 2115);
        checkPlace(dialog->txtDrill, QRect(1800, 600, 615, 495));
        checkPlace(dialog->cmdOK, QRect(1440, 1320, 1695, 615));
        checkNothingCutOff(dialog);
        dialog->cmdOK->click();
      }
    });
    app_->mainWindow()->mnuDrill->trigger();
    QVERIFY(checked);
  }
};

SUMBREEZE_TEST(ScaleTest)
#include "scale_test.moc"
