// SPDX-License-Identifier: GPL-3.0-or-later
// Where windows stand (places.h), compiled once for every test program.
#include "places.h"

namespace sumbreeze::test {

QString describe(const QRect& r) {
  return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

QString describe(QPoint p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); }

QPoint centredIn(const QRect& area, QSize outer) {
  return area.topLeft() + QPoint(qRound((area.width() - outer.width()) / 2.0),
                                 qRound((area.height() - outer.height()) / 2.0));
}

}  // namespace sumbreeze::test
