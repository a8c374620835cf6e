// SPDX-License-Identifier: GPL-3.0-or-later
// The five text rules, as tables of texts and the numbers they give.
#include "drill/text_rules.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace sumbreeze;

namespace {
// The rows expect infinity where a number is too large for a double.
constexpr double kInf = std::numeric_limits<double>::infinity();
}

class TextRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void leadingNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    // Empty text reads as 0.
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("plain") << "12" << 12.0;
    QTest::newRow("blanks before") << "   12" << 12.0;
    QTest::newRow("word after") << "12 apples" << 12.0;
    QTest::newRow("leading zero") << "012" << 12.0;
    // Space, tab and line feed are skipped anywhere, even between digits, sign, point and
    // exponent, so " - 1 . 5 e 1 " reads as -1.5e1, that is -15; a carriage return is not skipped,
    // so text that starts with one reads as 0.
    QTest::newRow("blank inside") << "1 2" << 12.0;
    QTest::newRow("tab and line feed inside") << "\t1\n2\t" << 12.0;
    QTest::newRow("blanks everywhere") << " - 1 . 5 e 1 " << -15.0;
    QTest::newRow("carriage return is not skipped") << "\r12" << 0.0;
    QTest::newRow("fraction") << "12.5" << 12.5;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("point last") << "5." << 5.0;
    // Reading stops at the first character that cannot continue the number and keeps what came
    // before: "1.2.3" gives 1.2, "12-3" gives 12, "1,5" gives 1, and "0x1F" gives 0.
    QTest::newRow("second point ends it") << "1.2.3" << 1.2;
    QTest::newRow("minus") << "-3" << -3.0;
    QTest::newRow("plus") << "+3" << 3.0;
    // When no digit comes first the result is 0, as with two signs, a lone sign or a lone point.
    QTest::newRow("two signs") << "--3" << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("capital exponent") << "2E2" << 200.0;
    QTest::newRow("signed exponent") << "5e-1" << 0.5;
    // An "e" with no digits after it, with or without a sign, is dropped and the number before it
    // stands: 7.
    QTest::newRow("exponent without digits") << "7e" << 7.0;
    QTest::newRow("exponent sign without digits") << "7e+x" << 7.0;
    QTest::newRow("minus after number") << "12-3" << 12.0;
    QTest::newRow("comma ends it") << "1,5" << 1.0;
    QTest::newRow("junk first") << "x12" << 0.0;
    QTest::newRow("hex is not read") << "0x1F" << 0.0;
    QTest::newRow("word") << "twelve" << 0.0;
    QTest::newRow("many digits") << "00000000000000000000000000012" << 12.0;
    // The leading number is not limited to 16 bits; a value beyond a double gives an infinity of
    // its sign, and one too small gives 0.
    QTest::newRow("beyond 16 bits") << "99999" << 99999.0;
    QTest::newRow("huge") << "1e999" << kInf;
    QTest::newRow("huge negative") << "-1e999" << -kInf;
    QTest::newRow("huge by digits") << QString(400, QChar('9')) << kInf;
    QTest::newRow("tiny") << "1e-999" << 0.0;
    // Even an exponent with more digits than any integer type holds gives infinity.
    QTest::newRow("huge exponent digits") << "1e99999999999999999999999" << kInf;
    QTest::newRow("Arabic-Indic digit") << QString::fromUtf8("\u0663") << 3.0;
  }
  void leadingNumber() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(LeadingNumber(text.toStdString()), expected);
  }

  // A decimal digit of any script counts as its value, in both rules that
  // read a number; every other rule of reading stays as it is. (UTF-8 bytes,
  // as the windows give the text, broken ones too.)
  void digitsOfEveryScript_data() {
    // The texts are raw bytes passed to the std::string functions, so the rows control exactly
    // which UTF-8 sequences are read.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("leading");
    QTest::addColumn<bool>("isNumber");  // as a whole, for TextToNumber
    // Each row gives what LeadingNumber returns and whether TextToNumber takes the whole text as a
    // number; when it does, both must give the same value.
    QTest::newRow("ASCII") << QByteArray("12") << 12.0 << true;
    QTest::newRow("Arabic-Indic") << QByteArray("\u0661\u0662") << 12.0 << true;
    QTest::newRow("Persian") << QByteArray("\u06F1\u06F2") << 12.0 << true;
    QTest::newRow("full-width") << QByteArray("\uFF11\uFF12") << 12.0 << true;
    QTest::newRow("Devanagari") << QByteArray("\u0967\u0968") << 12.0 << true;
    QTest::newRow("Bengali") << QByteArray("\u09E7\u09E8") << 12.0 << true;
    QTest::newRow("Thai") << QByteArray("\u0E51\u0E52") << 12.0 << true;
    QTest::newRow("NKo") << QByteArray("\u07C1\u07C2") << 12.0 << true;
    QTest::newRow("Tamil") << QByteArray("\u0BE7\u0BE8") << 12.0 << true;
    QTest::newRow("Myanmar") << QByteArray("\u1041\u1042") << 12.0 << true;
    // Four-byte UTF-8 sequences are decoded as well as two- and three-byte ones.
    QTest::newRow("mathematical bold (four bytes)")
        << QByteArray("\U0001D7CF\U0001D7D0") << 12.0 << true;
    QTest::newRow("last run's nine") << QByteArray("\U0001FBF9") << 9.0 << true;
    // One script's digits zero to nine, in order, read as 123456789, the leading zero adding
    // nothing.
    QTest::newRow("every value") << QByteArray(
                                        "\u0660\u0661\u0662\u0663\u0664\u0665"
                                        "\u0666\u0667\u0668\u0669")
                                 << 123456789.0 << true;
    QTest::newRow("scripts mixed") << QByteArray("1\u0662\uFF13") << 123.0 << true;
    // The sign, the point and the exponent letter stay ASCII around another script's digits:
    // -3.5E1 is -35.
    QTest::newRow("sign, point and exponent")
        << QByteArray("-\u0663.\u0665E\u0661") << -35.0 << true;
    // Blanks between digits and a word after them keep their LeadingNumber meaning, and, as with
    // ASCII, stop TextToNumber from taking the whole text.
    QTest::newRow("blanks between") << QByteArray(" \u0661 \u0662") << 12.0 << false;
    QTest::newRow("word after") << QByteArray("\u0967\u0968 apples") << 12.0 << false;
    // Not decimal digits: a superscript, a circled digit, a Roman numeral.
    QTest::newRow("superscript two") << QByteArray("\u00B2") << 0.0 << false;
    QTest::newRow("circled one") << QByteArray("\u2460") << 0.0 << false;
    QTest::newRow("Roman twelve") << QByteArray("\u216B") << 0.0 << false;
    // U+065F is not a digit, so reading fails at the first character and the 1 after it is never
    // reached.
    QTest::newRow("just before a run") << QByteArray("\u065F1") << 0.0 << false;
    // Signs and points of other scripts are not the number's.
    QTest::newRow("full-width minus") << QByteArray("\uFF0D\uFF11") << 0.0 << false;
    // Only the ASCII point is a decimal point; the Arabic separator ends the number after 12.
    QTest::newRow("Arabic decimal separator ends it")
        << QByteArray("\u0661\u0662\u066B\u0665") << 12.0 << false;
    // Broken UTF-8 is no digit, and ends a number like any other junk.
    QTest::newRow("cut-off digit") << QByteArray("1\xD9") << 1.0 << false;
    QTest::newRow("digit bytes apart") << QByteArray("\xD9 \xA2") << 0.0 << false;
    QTest::newRow("overlong form of 0") << QByteArray("\xC0\xB0") << 0.0 << false;
    QTest::newRow("stray continuation byte") << QByteArray("\xA1\xD9\xA1") << 0.0 << false;
  }
  void digitsOfEveryScript() {
    QFETCH(QByteArray, text);
    QFETCH(double, leading);
    QFETCH(bool, isNumber);
    const std::string bytes = text.toStdString();
    QCOMPARE(LeadingNumber(bytes), leading);
    const auto whole = TextToNumber(bytes);
    QCOMPARE(whole.has_value(), isNumber);
    if (isNumber) QCOMPARE(*whole, leading);
  }

  void textToNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("expected");
    // TextToNumber takes the text only if all of it is one number, with spaces and tabs allowed
    // around it.
    QTest::newRow("plain") << "4" << true << 4.0;
    QTest::newRow("two digits") << "00" << true << 0.0;
    QTest::newRow("blanks around") << " \t17 " << true << 17.0;
    QTest::newRow("negative") << "-4" << true << -4.0;
    QTest::newRow("plus") << "+4" << true << 4.0;
    QTest::newRow("fraction") << "4.5" << true << 4.5;
    QTest::newRow("exponent") << "1E2" << true << 100.0;
    // A value that overflows to infinity still counts as a number.
    QTest::newRow("huge") << "1e400" << true << kInf;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blank") << "  " << false << 0.0;
    QTest::newRow("junk after") << "12a" << false << 0.0;
    QTest::newRow("blank inside") << "1 2" << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << false << 0.0;
    QTest::newRow("sign alone") << "-" << false << 0.0;
    QTest::newRow("point alone") << "." << false << 0.0;
    // A line feed, which LeadingNumber skips, is not accepted at the end here.
    QTest::newRow("line feed") << "4\n" << false << 0.0;
    QTest::newRow("word") << "four" << false << 0.0;
  }
  void textToNumber() {
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, expected);
    const auto number = TextToNumber(text.toStdString());
    QCOMPARE(number.has_value(), isNumber);
    if (isNumber) QCOMPARE(*number, expected);
  }

  void roundToInteger_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("expected");
    // Halves round to the even neighbour: 0.5 to 0, 1.5 and 2.5 to 2, 3.5 to 4, and the same on
    // the negative side.
    QTest::newRow("0.5 to even 0") << 0.5 << true << 0;
    QTest::newRow("1.5 to even 2") << 1.5 << true << 2;
    QTest::newRow("2.5 to even 2") << 2.5 << true << 2;
    QTest::newRow("3.5 to even 4") << 3.5 << true << 4;
    QTest::newRow("-0.5 to even 0") << -0.5 << true << 0;
    QTest::newRow("-1.5 to even -2") << -1.5 << true << -2;
    QTest::newRow("-2.5 to even -2") << -2.5 << true << -2;
    // Only an exact half is a tie, so 2.50000001 goes to 3.
    QTest::newRow("just below a half") << 0.49999999 << true << 0;
    QTest::newRow("just above a half") << 2.50000001 << true << 3;
    QTest::newRow("7.6") << 7.6 << true << 8;
    QTest::newRow("-7.6") << -7.6 << true << -8;
    // The result must fit a 16-bit integer, -32768 to 32767, after rounding: 32767.5 rounds to the
    // even 32768 and fails, while -32768.5 rounds to the even -32768 and fits.
    QTest::newRow("largest") << 32767.4 << true << 32767;
    QTest::newRow("rounds past largest") << 32767.5 << false << 0;
    QTest::newRow("smallest by tie to even") << -32768.5 << true << -32768;
    QTest::newRow("below smallest") << -32768.6 << false << 0;
    // Huge values, both infinities and NaN give no value.
    QTest::newRow("huge") << 1e300 << false << 0;
    QTest::newRow("infinity") << kInf << false << 0;
    QTest::newRow("minus infinity") << -kInf << false << 0;
    QTest::newRow("not a number") << std::nan("") << false << 0;
  }
  void roundToInteger() {
    QFETCH(double, value);
    QFETCH(bool, fits);
    QFETCH(int, expected);
    const auto rounded = RoundToInteger(value);
    QCOMPARE(rounded.has_value(), fits);
    if (fits) QCOMPARE(int(*rounded), expected);
  }

  void decimalAndTwoDigitText_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("twoDigit");
    QTest::newRow("zero") << qint64(0) << "0"
                          << "00";
    QTest::newRow("one digit") << qint64(5) << "5"
                               << "05";
    QTest::newRow("two digits") << qint64(59) << "59"
                                << "59";
    QTest::newRow("three digits") << qint64(144) << "144"
                                  << "144";
    QTest::newRow("negative one digit") << qint64(-5) << "-5"
                                        << "-05";
    QTest::newRow("negative two digits") << qint64(-12) << "-12"
                                         << "-12";
    // The smallest 64-bit value has no positive counterpart of the same type, yet every one of its
    // digits must be written.
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "9223372036854775807"
                             << "9223372036854775807";
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << "-9223372036854775808"
                              << "-9223372036854775808";
  }
  void decimalAndTwoDigitText() {
    QFETCH(qint64, value);
    QFETCH(QString, decimal);
    QFETCH(QString, twoDigit);
    QCOMPARE(QString::fromStdString(DecimalText(value)), decimal);
    QCOMPARE(QString::fromStdString(TwoDigitText(value)), twoDigit);
  }

  // Every 16-bit number written as decimal text reads back the same, both
  // ways of reading.
  void decimalTextReadsBack() {
    // All 65536 values are tried, and each must read back through LeadingNumber, through
    // TextToNumber as a whole text, and through LeadingNumber followed by RoundToInteger.
    for (int value = -32768; value <= 32767; ++value) {
      const std::string text = DecimalText(value);
      // The optionals compare equal to a plain value only when they hold that value, so an empty
      // result also fails.
      if (LeadingNumber(text) != value || TextToNumber(text) != double(value) ||
          RoundToInteger(LeadingNumber(text)) != value) {
        QFAIL(qPrintable(QStringLiteral("%1 does not read back").arg(value)));
      }
    }
  }
};

QTEST_APPLESS_MAIN(TextRulesTest)
#include "text_rules_test.moc"
