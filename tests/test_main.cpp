// Runs every test class registered in this test program. Command-line
// arguments go to each class (for example -v2 or -o file,format).
#include <QApplication>
#include <QTest>

#include "test_registry.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  int failures = 0;
  for (const auto& makeTest : sumbreeze::test::registeredTests()) {
    const auto test = makeTest();
    failures += QTest::qExec(test.get(), argc, argv);
  }
  return failures == 0 ? 0 : 1;
}
