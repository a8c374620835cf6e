// SPDX-License-Identifier: GPL-3.0-or-later
// Runs every test class registered in this test program, or with
// "--only <ClassName>" as the first arguments just that class. The other
// arguments go to each class (for example -v2 or -o file,format).
#include <QApplication>
#include <QTest>
#include <cstring>
#include <vector>

#include "test_registry.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // Tests close and hide windows all the time; only App::end() ends anything.
  QApplication::setQuitOnLastWindowClosed(false);
  const char* only = nullptr;
  std::vector<char*> arguments(argv, argv + argc);
  if (arguments.size() >= 3 && std::strcmp(arguments[1], "--only") == 0) {
    only = arguments[2];
    arguments.erase(arguments.begin() + 1, arguments.begin() + 3);
  }
  int failures = 0;
  int ran = 0;
  for (const auto& makeTest : sumbreeze::test::registeredTests()) {
    const auto test = makeTest();
    if (only && std::strcmp(test->metaObject()->className(), only) != 0) continue;
    ++ran;
    failures += QTest::qExec(test.get(), int(arguments.size()), arguments.data());
  }
  if (only && ran == 0) return 1;  // no such class
  return failures == 0 ? 0 : 1;
}
