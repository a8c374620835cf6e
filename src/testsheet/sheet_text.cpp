// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsheet/sheet_text.h"

#include "drill/problem_generator.h"
#include "drill/text_rules.h"

namespace sumbreeze {
namespace {

constexpr int kRows = 10;
constexpr int kProblemsPerRow = 10;
constexpr const char* kLineEnd = "\r\n";
// Ten columns of six characters, the width of each problem column ("    " plus two digits, or
// three spaces, a sign and two digits), so each blank lines up under its problem.
constexpr const char* kAnswerLine = "   ___   ___   ___   ___   ___   ___   ___   ___   ___   ___";

}  // namespace

std::string SheetText(DrillState& state, RandomSource& random) {
  // The sheet opens with one CR LF, its empty first line.
  std::string sheet = kLineEnd;
  sheet.reserve(2048);
  for (int row = 0; row < kRows; ++row) {
    std::string firstLine;
    std::string operatorLine;
    for (int problem = 0; problem < kProblemsPerRow; ++problem) {
      // NewProblem overwrites FirstNum, SecondNum and Operation in the shared drill state, so they
      // are read right after each call.
      NewProblem(state, random);
      firstLine += "    " + TwoDigitText(state.FirstNum);
      operatorLine +=
          std::string("   ") + OperatorSign(state.Operation) + TwoDigitText(state.SecondNum);
    }
    sheet += firstLine + kLineEnd;
    sheet += operatorLine + kLineEnd;
    sheet += std::string(kAnswerLine) + kLineEnd;
    // Three line ends after the answer line give the three empty lines between rows.
    sheet += std::string(kLineEnd) + kLineEnd + kLineEnd;
  }
  return sheet;
}

void MakeTest(DrillState& state, RandomSource& random, SheetWindowState& window) {
  window.text = SheetText(state, random);
  ++window.sheetNumber;
  window.printItemShown = false;
}

}  // namespace sumbreeze
