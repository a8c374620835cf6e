// SPDX-License-Identifier: GPL-3.0-or-later
// The declared places' lookup (declared.h), compiled once for every test program.
#include "declared.h"

namespace sumbreeze::test::declared {

QRect place(std::string_view window, std::string_view control) {
  for (const Place& p : kPlaces) {
    if (window == p.window && control == p.control) return {p.left, p.top, p.width, p.height};
  }
  QTest::qFail(qPrintable(QStringLiteral("no declared place for %1 in %2")
                              .arg(QLatin1String(control.data(), qsizetype(control.size())),
                                   QLatin1String(window.data(), qsizetype(window.size())))),
               __FILE__, __LINE__);
  return {};
}

QSize clientSize(std::string_view window) { return place(window).size(); }

}  // namespace sumbreeze::test::declared
