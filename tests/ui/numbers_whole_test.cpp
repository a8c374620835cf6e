// SPDX-License-Identifier: GPL-3.0-or-later
// Every number the windows show is shown whole: the counts, the clock and the
// problem's numbers. A label shows its text in its declared font where the
// text fits its width so, and otherwise in a smaller size of that font, no
// smaller than needed: the next quarter-point size that draws it wider would
// not fit.
//
// CTest runs this class three times: with the serif the program asks for,
// with a wider serif put in its place (NUMBERS_WHOLE_SERIF names it), as on a
// system without metric-compatible faces, and with a tall reading face that a
// user's font configuration maps over the declared serif
// (NUMBERS_WHOLE_CONFIGURED_SERIF names it). With NUMBERS_WHOLE_SHOTS naming a
// folder, pictures of the windows at the largest values are saved there.
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <vector>

#include "controls.h"
#include "drill/answer_check.h"
#include "drill/text_rules.h"
#include "modal_answers.h"
#include "scripted_random.h"
#include "ui/app.h"
#include "ui/app_test_access.h"
#include "ui/fitted_label.h"

using sumbreeze::ui::AppTestAccess;

using namespace sumbreeze;
using namespace sumbreeze::test;
using sumbreeze::ui::App;
using sumbreeze::ui::FittedLabel;

namespace {

const QString kSerif = QStringLiteral("Times New Roman");

QFont serif(qreal points, bool bold) {
  QFont font(kSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// The declared fonts of the labels that show numbers.
QFont declaredFont(const QString& label) {
  if (label == QLatin1String("lblFirst") || label == QLatin1String("lblSecond")) {
    return serif(72, true);
  }
  if (label == QLatin1String("lblOperation")) return serif(72, false);
  if (label == QLatin1String("lblCorrect") || label == QLatin1String("lblWrong")) {
    return serif(36, false);
  }
  return serif(12, true);  // the clock
}

// A wider face put in the declared serif's place, or none.
QString substitutedSerif() { return QString::fromLocal8Bit(qgetenv("NUMBERS_WHOLE_SERIF")); }
// The face the font configuration puts in the declared serif's place, or none.
QString configuredSerif() {
  return QString::fromLocal8Bit(qgetenv("NUMBERS_WHOLE_CONFIGURED_SERIF"));
}

qreal widthIn(const QFont& font, const QString& text) {
  return QFontMetricsF(font).horizontalAdvance(text);
}

// The height the text takes from the top of its line to the bottom of its
// ink, and a pixel: a line is drawn on whole pixels.
qreal inkHeightIn(const QFont& font, const QString& text) {
  const QFontMetricsF metrics(font);
  return std::ceil(metrics.ascent() + metrics.tightBoundingRect(text).bottom()) + 1;
}

// The part of a label that its window shows: inside each of its parents.
QRect shownPart(const QLabel* label) {
  QRect part = label->rect();
  for (const QWidget* parent = label->parentWidget(); parent;
       parent = parent->isWindow() ? nullptr : parent->parentWidget()) {
    part &= QRect(label->mapFrom(parent, QPoint()), parent->size());
  }
  return part;
}

// Checks that `label` shows its whole text: laid out where its window shows
// it, its ink inside the label, in its declared font where that fits its
// width and height, else in the same face at a smaller size in which it
// fits, as large as fits in quarter points. Returns whether it is smaller.
bool verifyWhole(const QLabel* label) {
  const QString text = label->text();
  const QFont declared = declaredFont(label->objectName());
  const QFont shown = label->font();
  const qreal room = label->contentsRect().width();
  const QString where = QStringLiteral("%1 \"%2\" at %3 pt in %4 px")
                            .arg(label->objectName(), text)
                            .arg(shown.pointSizeF())
                            .arg(room);
  bool smaller = false;
  [&] {
    QVERIFY2(widthIn(shown, text) <= room,
             qPrintable(where + QStringLiteral(" is %1 px wide").arg(widthIn(shown, text))));
    // The text is laid out in the label's contents, all of which show.
    const QRect part = shownPart(label);
    QVERIFY2(part.contains(label->contentsRect()),
             qPrintable(where + QStringLiteral(": only %1 to %2 shows")
                                    .arg(part.left())
                                    .arg(part.left() + part.width())));
    // The ink lies inside the part of the label that shows, its line
    // starting at the contents' top.
    const QRectF ink = QFontMetricsF(shown).tightBoundingRect(text).translated(
        0, label->contentsRect().top() + QFontMetricsF(shown).ascent());
    QVERIFY2(ink.top() >= shownPart(label).top() && ink.bottom() <= shownPart(label).bottom() + 1,
             qPrintable(where + QStringLiteral(": ink from %1 to %2 in a label %3 high")
                                    .arg(ink.top())
                                    .arg(ink.bottom())
                                    .arg(label->height())));
    QCOMPARE(shown.family(), declared.family());
    QCOMPARE(shown.bold(), declared.bold());
    const qreal downRoom = shownPart(label).height();
    auto fits = [&](const QFont& font) {
      return widthIn(font, text) <= room && inkHeightIn(font, text) <= downRoom;
    };
    if (fits(declared)) {
      QVERIFY2(shown.pointSizeF() == declared.pointSizeF(), qPrintable(where));
      return;
    }
    smaller = true;
    QVERIFY2(shown.pointSizeF() < declared.pointSizeF(), qPrintable(where));
    // Sizes draw alike in steps (of a pixel of the font's height): the next
    // quarter-point size that draws the text any wider would not fit.
    QFont larger = shown;
    const qreal width = widthIn(shown, text);
    const qreal height = inkHeightIn(shown, text);
    while (larger.pointSizeF() < declared.pointSizeF() && widthIn(larger, text) == width &&
           inkHeightIn(larger, text) == height) {
      larger.setPointSizeF(larger.pointSizeF() + 0.25);
    }
    QVERIFY2(!fits(larger),
             qPrintable(where + QStringLiteral(": %1 pt fits too").arg(larger.pointSizeF())));
  }();
  return smaller;
}

void verifyWhole(const QWidget* window, const char* name) {
  verifyWhole(child<QLabel>(window, name));
}

// Saves a picture of `window` where NUMBERS_WHOLE_SHOTS asks for one.
void saveShot(QWidget* window, const QString& name) {
  const QString folder = QString::fromLocal8Bit(qgetenv("NUMBERS_WHOLE_SHOTS"));
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  const QString face =
      substitutedSerif().isEmpty()
          ? QString()
          : QLatin1Char('-') + substitutedSerif().replace(QLatin1Char(' '), QLatin1Char('-'));
  QApplication::processEvents();
  window->grab().save(QDir(folder).filePath(name + face + QStringLiteral(".png")));
}

// Types `minutes` and 00 into the time-limit dialog and presses its OK.
ModalAnswers::Handler setTimeLimit(const QString& minutes) {
  return [minutes](QWidget* modal) {
    QDialog* d = dialogNamed(modal, "frmSetTimer");
    typeOver(child<QLineEdit>(d, "txtMinutes"), minutes);
    typeOver(child<QLineEdit>(d, "txtSeconds"), QStringLiteral("00"));
    child<QPushButton>(d, "cmdSetTime")->click();
  };
}

}  // namespace

class NumbersWholeTest : public QObject {
  Q_OBJECT

  QueuedRandom random_;
  std::unique_ptr<App> app_;
  QMainWindow* main_ = nullptr;
  QWidget* score_ = nullptr;

  bool declaredFaces() const { return substitutedSerif().isEmpty() && configuredSerif().isEmpty(); }

 private slots:
  void initTestCase() {
    if (const QString configured = configuredSerif(); !configured.isEmpty()) {
      if (!QFontDatabase::families().contains(configured)) QSKIP("the tall face is not installed");
      QCOMPARE(QFontInfo(serif(72, true)).family(), configured);
      return;
    }
    const QString face = substitutedSerif();
    if (face.isEmpty()) return;
    if (!QFontDatabase::families().contains(face)) QSKIP("the wider serif is not installed");
    // Before any window asks for the serif.
    QFont::removeSubstitutions(kSerif);
    QFont::insertSubstitution(kSerif, face);
    QCOMPARE(QFontInfo(serif(72, true)).family(), face);
  }
  void init() {
    // The first problem: mixed mode draws addition, then 7 and 5.
    random_.queue({0.1f, 7.0f / 12, 5.0f / 12});
    app_ = startApp(random_);
    main_ = mainWindow(*app_);
    score_ = scoreWindow(*app_);
    QVERIFY(QTest::qWaitForWindowExposed(main_));
  }
  void cleanup() { app_.reset(); }

  // At start every number shows in its declared font (in a tall face, the
  // problem's numbers and the counts at a smaller size, whole).
  void declaredFontsAtStart() {
    if (!configuredSerif().isEmpty()) {
      for (const char* name : {"lblFirst", "lblOperation", "lblSecond"}) {
        verifyWhole(child<QLabel>(main_, name));
      }
      for (const char* name : {"lblCorrect", "lblWrong", "lblMinutes", "lblSeconds"}) {
        verifyWhole(child<QLabel>(score_, name));
      }
      return;
    }
    QCOMPARE(problem(main_), QStringLiteral("7+5"));
    QCOMPARE(clockText(score_), QStringLiteral("4:00"));
    for (const char* name : {"lblFirst", "lblOperation", "lblSecond"}) {
      QVERIFY2(!verifyWhole(child<QLabel>(main_, name)), name);
    }
    for (const char* name : {"lblCorrect", "lblWrong", "lblMinutes", "lblSeconds"}) {
      QVERIFY2(!verifyWhole(child<QLabel>(score_, name)), name);
    }
  }

  // Every count the answers reach, typed: the correct count to 1,000, the
  // wrong count to 10,000. Then the counts of millions, each label showing
  // the text that the counts' rule gives.
  void counts() {
    auto* box = child<QLineEdit>(main_, "txtAnswer");
    auto* correct = child<QLabel>(score_, "lblCorrect");
    auto* wrong = child<QLabel>(score_, "lblWrong");
    bool shrunk = false;
    for (int n = 1; n <= 1000; ++n) {
      QTest::keyClicks(box, QString::number(TrueAnswer(AppTestAccess::state(*app_))));
      QTest::keyClick(box, Qt::Key_Return);
      QCOMPARE(correct->text(), QString::number(n));
      shrunk = verifyWhole(correct) || shrunk;
      if (QTest::currentTestFailed()) return;
    }
    // A count of 1,000 does not fit at the declared size.
    QVERIFY(shrunk);
    for (int n = 1; n <= 10000; ++n) {
      QTest::keyClick(box, Qt::Key_Return);  // nothing typed: wrong
      QCOMPARE(wrong->text(), QString::number(n));
      verifyWhole(wrong);
      if (QTest::currentTestFailed()) return;
    }
    for (std::int64_t n : {99999, 100000, 999999, 1000000, 4000000, 8888888, 9999999}) {
      for (QLabel* label : {correct, wrong}) {
        qobject_cast<FittedLabel*>(label)->showText(QString::fromStdString(DecimalText(n)));
        QCOMPARE(label->text(), QString::number(n));
        QVERIFY(verifyWhole(label));
      }
    }
    saveShot(score_, QStringLiteral("score-9999999"));
  }

  // The clock's minutes, from a time limit set in its dialog (the timed test
  // shows the limit at once), and below zero after a limit of 0.
  void clockMinutes_data() {
    QTest::addColumn<QString>("limit");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("shown");
    QTest::newRow("-1") << "0" << 1 << "-1:59";
    for (const char* minutes :
         {"0", "9", "10", "99", "100", "999", "1000", "9999", "10000", "32767"}) {
      QTest::newRow(minutes) << minutes << 0 << QStringLiteral("%1:00").arg(QLatin1String(minutes));
    }
  }
  void clockMinutes() {
    QFETCH(QString, limit);
    QFETCH(int, ticks);
    QFETCH(QString, shown);
    ModalAnswers answers({setTimeLimit(limit)});
    choose(main_, "mnuSetTimer");
    QVERIFY(answers.allAnswered());
    for (int i = 0; i < ticks; ++i) AppTestAccess::tick(*app_);
    QCOMPARE(clockText(score_), shown);
    for (const char* name : {"lblMinutes", "lblColon", "lblSeconds"}) verifyWhole(score_, name);
    if (limit == QLatin1String("100") || limit == QLatin1String("1000") ||
        limit == QLatin1String("32767")) {
      saveShot(score_, QStringLiteral("clock-") + limit);
    }
  }

  // The clock counting up from 4:00 past 100 minutes, every second shown
  // whole.
  void clockCountingUp() {
    choose(main_, "mnuClock");
    auto* minutes = child<QLabel>(score_, "lblMinutes");
    auto* seconds = child<QLabel>(score_, "lblSeconds");
    for (int tick = 1; tick <= 96 * 60; ++tick) {
      AppTestAccess::tick(*app_);
      verifyWhole(minutes);
      verifyWhole(seconds);
      if (QTest::currentTestFailed()) return;
    }
    QCOMPARE(clockText(score_), QStringLiteral("100:00"));
  }

  // Problems up to four digits, with the upper limit at 99, in both layouts.
  void problems_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<std::vector<float>>("draws");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("layout");
    struct Row {
      const char* name;
      const char* operation;
      std::vector<float> draws;
      const char* shown;
    };
    // Out of 99: round(r * 99); a divisor is round(r * 98 + 1).
    auto of99 = [](int n) { return n / 99.0f; };
    auto divisor = [](int n) { return (n - 1) / 98.0f; };
    const Row rows[] = {
        {"99+99", "mnuAddition", {of99(99), of99(99)}, "99+99"},
        {"198-99", "mnuSubtraction", {of99(99), of99(99)}, "198-99"},
        {"99x99", "mnuMultiplication", {of99(99), of99(99)}, "99x99"},
        {"1000/50", "mnuDivision", {of99(20), divisor(50)}, "1000/50"},
        {"44+4", "mnuAddition", {of99(44), of99(4)}, "44+4"},
        {"1183/91", "mnuDivision", {of99(13), divisor(91)}, "1183/91"},
        {"1184/74", "mnuDivision", {of99(16), divisor(74)}, "1184/74"},
        {"8008/91", "mnuDivision", {of99(88), divisor(91)}, "8008/91"},
        {"9801/99", "mnuDivision", {of99(99), divisor(99)}, "9801/99"},
    };
    // The layout at start, and as each layout command puts it.
    for (const char* layout : {"", "mnuVertical", "mnuEquation"}) {
      for (const Row& row : rows) {
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
            QLatin1String(row.name), QLatin1String(*layout ? layout + 3 : "start"))))
            << row.operation << row.draws << row.shown << layout;
      }
    }
  }
  void problems() {
    QFETCH(QString, operation);
    QFETCH(std::vector<float>, draws);
    QFETCH(QString, shown);
    QFETCH(QString, layout);
    ModalAnswers answers({[](QWidget* modal) {
      QDialog* d = dialogNamed(modal, "frmSetMaxNum");
      typeOver(child<QLineEdit>(d, "txtSetMaxNum"), QStringLiteral("99"));
      child<QPushButton>(d, "cmdOK")->click();
    }});
    choose(main_, "mnuSetMaxNum");
    QVERIFY(answers.allAnswered());
    if (!layout.isEmpty()) choose(main_, qPrintable(layout));
    random_.queue(draws);
    choose(main_, qPrintable(operation));
    QCOMPARE(problem(main_), shown);

    for (const char* name : {"lblFirst", "lblOperation", "lblSecond"}) {
      auto* label = child<QLabel>(main_, name);
      const bool smaller = verifyWhole(label);
      // Up to two digits, the declared faces need no smaller size.
      if (declaredFaces() && label->text().size() <= 2) QVERIFY2(!smaller, name);
    }
    if (shown == QLatin1String("1183/91")) {
      saveShot(main_, QStringLiteral("%1-1183").arg(layout.isEmpty() ? QStringLiteral("start")
                                                                     : layout.mid(3).toLower()));
    }
  }
};

QTEST_MAIN(NumbersWholeTest)
#include "numbers_whole_test.moc"
