// SPDX-License-Identifier: GPL-3.0-or-later
// The clock tests' fixture (clock_fixture.h), compiled once for every test
// program.
#include "clock_fixture.h"

#include "ui/app_test_access.h"

using sumbreeze::ui::AppTestAccess;

namespace sumbreeze::test {

// Seeds the engine with a fixed number, so every test starts from the same draws. random_ is made
// first because the app is given its address.
void ClockFixture::startClockApp() {
  random_ = std::make_unique<EngineRandom>(20240611u);
  app_ = startApp(*random_);
}

// Resets the app before the random source, because the app holds random_'s address and must not
// outlive it.
void ClockFixture::endClockApp() {
  app_.reset();
  random_.reset();
}

QMainWindow* ClockFixture::main() const { return mainWindow(*app_); }
QString ClockFixture::clock() const { return clockText(scoreWindow(*app_)); }
QString ClockFixture::counts() const { return test::counts(scoreWindow(*app_)); }

void ClockFixture::ticks(int count) {
  for (int i = 0; i < count; ++i) AppTestAccess::tick(*app_);
}

// Answers the problem on show rightly, then answers 99999, which the check below confirms was
// counted wrong. A later zeroing of the counts then shows as a change from 1/1.
void ClockFixture::scoreSome() {
  answer(main(), QString::number(TrueAnswer(AppTestAccess::state(*app_))));
  answer(main(), QStringLiteral("99999"));
  QCOMPARE(counts(), QStringLiteral("1/1"));
}

}  // namespace sumbreeze::test
