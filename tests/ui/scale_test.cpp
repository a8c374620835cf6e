// SPDX-License-Identifier: GPL-3.0-or-later
// The windows keep their declared proportions, fit the screen, and nothing in
// them is cut off, at every scale and on every screen. A window is shown at
// its declared size where that fits the screen's available area, and
// otherwise uniformly smaller: every length and every font by one factor,
// the largest at which it fits; the main window at start and the score
// window beside it at one factor. CTest runs this class on screens of
// 800x600, 1024x768 and 1280x1024 at scale factors from 1 to 2 and on a
// 144-dpi screen (see tests/CMakeLists.txt), and names in FIT_SHRUNK the
// windows that must be shown smaller there ("start" for the main window and
// the score window at start, "Equation" and "Vertical" for the main window
// after those commands, the dialogs' and the output window's names); every
// other window is shown at exactly its declared size. Alone it runs at the
// machine's own screen and expects every window at its declared size.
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
#include "places.h"
#include "ui/app.h"
#include "ui/twips.h"

using namespace sumbreeze;
using namespace sumbreeze::test;
using sumbreeze::ui::App;

namespace {

// The factor a window is shown at, as the window tells it.
double factorOf(const QWidget* window) {
  bool ok = false;
  const double factor = window->property("fitFactor").toDouble(&ok);
  if (!ok || factor <= 0 || factor > 1) {
    QTest::qFail(qPrintable(QStringLiteral("%1 tells no factor").arg(window->objectName())),
                 __FILE__, __LINE__);
  }
  return factor;
}

// Device pixels of a length in twips, at `factor`, on this window's screen.
double devicePixels(const QWidget* window, int twips, double factor) {
  return twips * factor * window->screen()->logicalDotsPerInch() / 1440.0 *
         window->devicePixelRatioF();
}

// Whether a length in logical pixels is the declared length in twips at
// `factor`, in device pixels, within one logical pixel's rounding.
bool near(const QWidget* widget, int logical, int twips, double factor) {
  const double ratio = widget->devicePixelRatioF();
  return std::abs(logical * ratio - devicePixels(widget, twips, factor)) <= ratio + 0.01;
}

// Checks a window's (or its client area's) size.
void checkSize(const QWidget* window, int width, int height, double factor) {
  QVERIFY2(near(window, window->width(), width, factor) &&
               near(window, window->height(), height, factor),
           qPrintable(QStringLiteral("%1 is %2x%3 at %4")
                          .arg(window->objectName())
                          .arg(window->width())
                          .arg(window->height())
                          .arg(factor)));
}

// Checks a control's place inside its window against the declared one at
// `factor`; at factor 1 exactly the declared place as the program converts
// it, as before any window was ever shown smaller.
void checkPlace(const QWidget* window, const char* declaredIn, const char* name, double factor) {
  const QWidget* control = child<QWidget>(window, name);
  const QRect wanted = declared::place(declaredIn, name);
  const QRect actual = control->geometry();
  const QString where = QStringLiteral("%1 at %2,%3 %4x%5, factor %6")
                            .arg(control->objectName())
                            .arg(actual.x())
                            .arg(actual.y())
                            .arg(actual.width())
                            .arg(actual.height())
                            .arg(factor);
  QVERIFY2(near(control, actual.x(), wanted.x(), factor) &&
               near(control, actual.y(), wanted.y(), factor) &&
               near(control, actual.width(), wanted.width(), factor) &&
               near(control, actual.height(), wanted.height(), factor),
           qPrintable(where));
  if (factor == 1) {
    QVERIFY2(actual == ui::twipsRect(wanted.x(), wanted.y(), wanted.width(), wanted.height()),
             qPrintable(where));
  }
}

// Checks that a control's font is its declared size at `factor`.
void checkFont(const QWidget* window, const char* name, qreal points, double factor) {
  const QWidget* control = child<QWidget>(window, name);
  QVERIFY2(std::abs(control->font().pointSizeF() - points * factor) < 1e-6,
           qPrintable(QStringLiteral("%1 in %2 pt at %3")
                          .arg(control->objectName())
                          .arg(control->font().pointSizeF())
                          .arg(factor)));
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

QRect availableArea(const QWidget* window) { return window->screen()->availableGeometry(); }

// A usual window manager's frame, which the program reckons with before any
// of its windows is on the screen (a title bar of 36 device pixels, borders
// of 4), in logical pixels; and a few pixels of rounding.
int frameAllowance(const QWidget* window) { return qCeil(40 / window->devicePixelRatioF()) + 4; }

// Checks that `outer` (one window, or the pair) lies wholly on the available
// area, and where it is shown smaller that it leaves no more than `allowance`
// unused along the tighter axis: not smaller than it must be.
void checkFits(const QWidget* window, const QRect& outer, double factor, int allowance,
               const char* what) {
  const QRect area = availableArea(window);
  QVERIFY2(area.contains(outer),
           qPrintable(QStringLiteral("%1 is %2, the area %3")
                          .arg(QLatin1String(what), describe(outer), describe(area))));
  if (factor < 1) {
    const int unused = std::min(area.width() - outer.width(), area.height() - outer.height());
    qInfo("%s at factor %.4f: %s on %s, %d unused", what, factor, qPrintable(describe(outer)),
          qPrintable(describe(area)), unused);
    QVERIFY2(unused <= allowance,
             qPrintable(QStringLiteral("%1 is smaller than it must be: %2 unused")
                            .arg(QLatin1String(what))
                            .arg(unused)));
  }
}

// The windows CTest names as shown smaller on this screen at this scale.
QStringList shrunkHere() {
  return QString::fromLocal8Bit(qgetenv("FIT_SHRUNK")).split(u',', Qt::SkipEmptyParts);
}

// Checks that a window is shown smaller exactly where CTest says it must be.
void checkShrunk(const char* name, double factor) {
  const bool shrunk = shrunkHere().contains(QLatin1String(name));
  QVERIFY2(shrunk ? factor < 1 : factor == 1,
           qPrintable(QStringLiteral("%1 at factor %2, %3 expected")
                          .arg(QLatin1String(name))
                          .arg(factor)
                          .arg(shrunk ? QStringLiteral("less than 1") : QStringLiteral("1"))));
}

// Checks the drill window as laid out in `layout` (a name of the declared
// places), at its factor: its client area, every control's place, the fonts,
// the answer line, and a typed four-digit answer, whole.
void checkMainWindow(QMainWindow* w, const char* layout, double factor) {
  QWidget* client = child<QWidget>(w, "client");
  const QSize size = declared::clientSize(layout);
  checkSize(client, size.width(), size.height(), factor);
  const bool equation = QLatin1String(layout) == QLatin1String(declared::kEquation);
  for (const char* name : {"lblFirst", "lblSecond", "lblOperation", "txtAnswer"}) {
    checkPlace(w, layout, name, factor);
  }
  if (equation) checkPlace(w, layout, "lblEqual", factor);
  checkFont(w, "lblOperation", 72, factor);
  checkFont(w, "txtAnswer", 72, factor);
  // The answer line, 10 pixels of a 96-dpi screen thick.
  if (!equation) {
    QVERIFY(std::abs(child<QWidget>(w, "Line1")->height() * w->devicePixelRatioF() -
                     devicePixels(w, 150, factor)) <= 2);
  }
  // A four-digit answer, typed, stands whole in the answer box, the box
  // whole in the client area.
  auto* box = child<QLineEdit>(w, "txtAnswer");
  typeOver(box, QStringLiteral("1234"));
  QVERIFY(client->rect().contains(box->geometry()));
  const QFontMetrics metrics(box->font());
  QVERIFY2(metrics.horizontalAdvance(box->text()) + 4 <= box->contentsRect().width() &&
               metrics.height() <= box->contentsRect().height(),
           qPrintable(QStringLiteral("\"%1\" is cut in %2x%3")
                          .arg(box->text())
                          .arg(box->width())
                          .arg(box->height())));
  // Outside on purpose: the equals sign, hidden beyond the right edge until
  // the equation layout; the first number of the Vertical command, which
  // reaches 45 twips beyond it (its digits are fitted into the part that
  // shows).
  QList<QWidget*> outside;
  if (!equation) outside << child<QWidget>(w, "lblEqual");
  if (QLatin1String(layout) == QLatin1String(declared::kVertical)) {
    outside << child<QWidget>(w, "lblFirst");
  }
  checkNothingCutOff(client, outside);
  typeOver(box, QString());
  // Every menu of the menu bar is on it, none folded away behind a button;
  // at the declared size in the desktop's own menu font.
  for (QAction* menu : w->menuBar()->actions()) {
    const QRect place = w->menuBar()->actionGeometry(menu);
    QVERIFY2(!place.isEmpty() && w->menuBar()->rect().contains(place), qPrintable(menu->text()));
  }
  if (factor == 1) QCOMPARE(w->menuBar()->font(), QApplication::font(w->menuBar()));
}

}  // namespace

class ScaleTest : public QObject {
  Q_OBJECT

  EngineRandom random_{7};
  std::unique_ptr<App> app_;

 private slots:
  void initTestCase() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    qInfo("screen %s, available %s, scale %s, shown smaller: %s",
          qPrintable(describe(screen->geometry())),
          qPrintable(describe(screen->availableGeometry())), qgetenv("QT_SCALE_FACTOR").constData(),
          qPrintable(shrunkHere().join(u' ')));
  }
  void init() {
    app_ = std::make_unique<App>(&random_);
    app_->start();
    child<QTimer>(test::mainWindow(*app_), "Timer1")->stop();
    QVERIFY(QTest::qWaitForWindowExposed(test::mainWindow(*app_)));
    QVERIFY(QTest::qWaitForWindowExposed(test::scoreWindow(*app_)));
  }
  void cleanup() { app_.reset(); }

  // The main window and the score window at start: one factor, both on the
  // screen side by side, the score window beside the main window rather than
  // under it, so that "Correct" shows.
  void startUp() {
    QMainWindow* main = test::mainWindow(*app_);
    QWidget* score = test::scoreWindow(*app_);
    const double factor = factorOf(main);
    QCOMPARE(factorOf(score), factor);
    checkShrunk("start", factor);
    const QRect pair = main->frameGeometry().united(score->frameGeometry());
    checkFits(main, pair, factor, frameAllowance(main), "start-up pair");
    QVERIFY(!main->frameGeometry().intersects(score->frameGeometry()));
    checkMainWindow(main, declared::kMain, factor);

    const QSize size = declared::clientSize("frmScore");
    checkSize(score, size.width(), size.height(), factor);
    for (const char* name : {"fraCorrect", "fraWrong", "lblWrong", "lblSeconds"}) {
      checkPlace(score, "frmScore", name, factor);
    }
    checkFont(score, "fraCorrect", 12, factor);
    checkFont(score, "lblCorrect", 36, factor);
    checkFont(score, "lblSeconds", 12, factor);
    checkNothingCutOff(score);
  }

  // Each layout command shows the main window at the layout's own factor;
  // the score window keeps its size, and is not covered.
  void layoutCommands_data() {
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("name");
    QTest::newRow("Equation") << QStringList{"mnuEquation"} << QString(declared::kEquation)
                              << "Equation";
    QTest::newRow("Vertical") << QStringList{"mnuVertical"} << QString(declared::kVertical)
                              << "Vertical";
    QTest::newRow("Vertical after Equation")
        << QStringList{"mnuEquation", "mnuVertical"} << QString(declared::kVertical) << "Vertical";
  }
  void layoutCommands() {
    QFETCH(QStringList, commands);
    QFETCH(QString, layout);
    QFETCH(QString, name);
    QMainWindow* main = test::mainWindow(*app_);
    QWidget* score = test::scoreWindow(*app_);
    const QSize scoreSize = score->size();
    for (const QString& command : commands) choose(main, qPrintable(command));
    QVERIFY(QTest::qWaitForWindowExposed(main));
    const double factor = factorOf(main);
    checkShrunk(qPrintable(name), factor);
    checkFits(main, main->frameGeometry(), factor, 6, qPrintable(name));
    checkMainWindow(main, qPrintable(layout), factor);
    QCOMPARE(score->size(), scoreSize);
    // The score window stays in view beside it, wholly on the screen.
    QVERIFY2(
        !main->frameGeometry().intersects(score->frameGeometry()),
        qPrintable(QStringLiteral("%1 covers the score window %2")
                       .arg(describe(main->frameGeometry()), describe(score->frameGeometry()))));
    QVERIFY(availableArea(score).contains(score->frameGeometry()));
  }

  // The dialogs, each at a factor of its own, on the main window's screen.
  void dialogs_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<qreal>("points");
    QTest::newRow("upper limit") << "mnuSetMaxNum"
                                 << "frmSetMaxNum"
                                 << QStringList{"lblSetMaxNum", "txtSetMaxNum", "cmdOK"} << 12.0;
    QTest::newRow("drill number") << "mnuDrill"
                                  << "frmDrill"
                                  << QStringList{"lblDrill", "txtDrill", "vscDrill", "cmdOK"}
                                  << 12.0;
    QTest::newRow("time limit") << "mnuSetTimer"
                                << "frmSetTimer"
                                << QStringList{"lblCaption", "txtMinutes", "lblMinutes",
                                               "txtSeconds", "lblSeconds", "cmdSetTime"}
                                << 9.75;
  }
  void dialogs() {
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    QFETCH(QStringList, controls);
    QFETCH(qreal, points);
    const QByteArray name = dialog.toLatin1();
    ModalAnswers answers({[&](QWidget* modal) {
      QDialog* d = dialogNamed(modal, name.constData());
      QVERIFY(QTest::qWaitForWindowExposed(d));
      const double factor = factorOf(d);
      checkShrunk(name.constData(), factor);
      checkFits(d, d->frameGeometry(), factor, 6, name.constData());
      const QSize size = declared::clientSize(name.constData());
      checkSize(d, size.width(), size.height(), factor);
      for (const QString& control : controls) {
        checkPlace(d, name.constData(), qPrintable(control), factor);
      }
      checkFont(d, qPrintable(controls.at(1)), points, factor);
      checkNothingCutOff(d);
      d->close();
    }});
    choose(test::mainWindow(*app_), qPrintable(command));
    QVERIFY(answers.allAnswered());
  }

  // The output window, at a factor of its own: its text box fills the
  // client area, in its font at that factor.
  void outputWindow() {
    choose(test::mainWindow(*app_), "mnuPrint");
    QMainWindow* output = test::outputWindow(*app_);
    QVERIFY(QTest::qWaitForWindowExposed(output));
    const double factor = factorOf(output);
    checkShrunk("frmPrintOutput", factor);
    checkFits(output, output->frameGeometry(), factor, 6, "output window");
    const QRect declaredText = declared::place("frmPrintOutput", "txtText");
    QWidget* text = child<QWidget>(output, "txtText");
    checkSize(text, declaredText.width(), declaredText.height(), factor);
    checkFont(output, "txtText", 9.75, factor);
    for (QAction* menu : output->menuBar()->actions()) {
      QVERIFY(output->menuBar()->rect().contains(output->menuBar()->actionGeometry(menu)));
    }
    // Its save dialog, of Qt's own size, is kept within the screen, where
    // the least size Qt gives it fits there.
    ModalAnswers answers({[](QWidget* modal) {
      QVERIFY(QTest::qWaitForWindowExposed(modal));
      const QRect area = availableArea(modal);
      const QRect outer = modal->frameGeometry();
      const QSize least = modal->minimumSizeHint();
      if (least.width() <= area.width() && least.height() <= area.height()) {
        QVERIFY2(area.contains(outer), qPrintable(describe(outer)));
      } else {
        QVERIFY2(area.contains(outer.topLeft()), qPrintable(describe(outer)));
      }
      qobject_cast<QDialog*>(modal)->reject();
    }});
    choose(output, "mnuSaveAs");
    QVERIFY(answers.allAnswered());
  }
};

QTEST_MAIN(ScaleTest)
#include "scale_test.moc"
