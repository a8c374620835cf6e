// SPDX-License-Identifier: GPL-3.0-or-later
// The answer box and the time-limit dialog where the C library reads numbers
// with a decimal comma: CTest runs this program under LC_ALL=de_DE.UTF-8, and
// Qt takes the C library's locale from the environment at start-up. The
// program's text rules read the full stop as the decimal point in every
// locale; each row below is a text that a reader following the locale
// (strtod) would judge the other way, and the test shows that too.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "controls.h"
#include "modal_answers.h"
#include "scripted_random.h"
#include "ui/app_test_access.h"

using sumbreeze::ui::AppTestAccess;

using namespace sumbreeze;
using namespace sumbreeze::test;

namespace {

// How the C library's reader, which follows the locale, reads a text: the
// number it begins with, and whether that number is the whole text.
struct LocaleReading {
  double value = 0;
  bool whole = false;
};
LocaleReading localeReads(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  char* end = nullptr;
  const double value = std::strtod(bytes.constData(), &end);
  return {value, end != bytes.constData() && *end == '\0'};
}

}  // namespace

class CommaLocaleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    const char* point = std::localeconv()->decimal_point;
    if (std::strcmp(point, ",") != 0) {
      QFAIL(qPrintable(
          QStringLiteral("the C library's decimal point is \"%1\", not \",\", under LC_ALL=%2: "
                         "generate the de_DE.UTF-8 locale with `scripts/install-deps test`")
              .arg(QString::fromLocal8Bit(point), QString::fromLocal8Bit(qgetenv("LC_ALL")))));
    }
  }

  // 7 + 5, answered through the real answer box.
  void answering_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("correct");
    QTest::newRow("12.4 is a fraction, wrong") << "12.4" << false;
    QTest::newRow("12,4 ends at the comma, right") << "12,4" << true;
    QTest::newRow("1.2e1 is 12, right") << "1.2e1" << true;
  }
  void answering() {
    QFETCH(QString, typed);
    QFETCH(bool, correct);
    // A reader that followed the locale would judge it the other way.
    QCOMPARE(localeReads(typed).value == 12.0, !correct);

    ScriptedRandom random{0.1f, 7.0f / 12, 5.0f / 12};  // mixed mode draws 7 + 5
    auto app = startApp(random);
    QMainWindow* main = mainWindow(*app);
    QCOMPARE(problem(main), QStringLiteral("7+5"));
    if (correct) random.script({0.1f, 0.5f, 0.25f});  // the next problem
    answer(main, typed);

    QCOMPARE(counts(scoreWindow(*app)), correct ? QStringLiteral("1/0") : QStringLiteral("0/1"));
    QCOMPARE(problem(main), correct ? QStringLiteral("6+3") : QStringLiteral("7+5"));
    QCOMPARE(random.remaining(), std::size_t(0));
  }

  // The time-limit dialog's OK: a full-stop fraction is read and rounded
  // (halves to even), a comma is no number.
  void timeLimit_data() {
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("clock");  // empty: refused
    QTest::newRow("4.5 and 30.5 give 4:30") << "4.5"
                                            << "30.5"
                                            << "4:30";
    QTest::newRow("2.5e0 gives 2") << "2.5e0"
                                   << "00"
                                   << "2:00";
    QTest::newRow("4,5 is refused") << "4,5"
                                    << "00" << QString();
  }
  void timeLimit() {
    QFETCH(QString, minutes);
    QFETCH(QString, seconds);
    QFETCH(QString, clock);
    const bool accepted = !clock.isEmpty();
    // A reader that followed the locale would refuse what is accepted here,
    // and take what is refused.
    QCOMPARE(localeReads(minutes).whole, !accepted);

    EngineRandom random(3);
    auto app = startApp(random);
    for (int i = 0; i < 5; ++i) AppTestAccess::tick(*app);
    QCOMPARE(clockText(scoreWindow(*app)), QStringLiteral("3:55"));
    ModalAnswers answers;
    answers.expect([&](QWidget* modal) {
      QDialog* dialog = dialogNamed(modal, "frmSetTimer");
      typeOver(child<QLineEdit>(dialog, "txtMinutes"), minutes);
      typeOver(child<QLineEdit>(dialog, "txtSeconds"), seconds);
      child<QPushButton>(dialog, "cmdSetTime")->click();
      QCOMPARE(dialog->isVisible(), !accepted);
      if (dialog->isVisible()) dialog->close();
    });
    if (!accepted) {
      answers.expect(message(QStringLiteral("Set Time Limit"),
                             QStringLiteral("Minutes and seconds must be numbers from 0 to 32767."),
                             QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok));
    }
    choose(mainWindow(*app), "mnuSetTimer");
    QVERIFY(answers.allAnswered());
    QCOMPARE(clockText(scoreWindow(*app)), accepted ? clock : QStringLiteral("3:55"));
  }
};

QTEST_MAIN(CommaLocaleTest)
#include "comma_locale_test.moc"
