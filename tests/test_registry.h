// SPDX-License-Identifier: GPL-3.0-or-later
// Each test file registers its Qt Test classes here; the test program's
// main runs every registered class in turn.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace sumbreeze::test {

using TestFactory = std::function<std::unique_ptr<QObject>()>;

inline std::vector<TestFactory>& registeredTests() {
  static std::vector<TestFactory> tests;
  return tests;
}

inline bool registerTest(TestFactory factory) {
  registeredTests().push_back(std::move(factory));
  return true;
}

}  // namespace sumbreeze::test

#define SUMBREEZE_TEST(Class)                            \
  [[maybe_unused]] static const bool registered##Class = \
      ::sumbreeze::test::registerTest([] { return std::make_unique<Class>(); });
