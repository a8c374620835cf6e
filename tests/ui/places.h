// SPDX-License-Identifier: GPL-3.0-or-later
// Where windows stand, as the window tests reckon and report it.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace sumbreeze::test {

// "WxH at X,Y", and "X,Y", for failure messages.
QString describe(const QRect& r);
QString describe(QPoint p);

// The top-left corner of a window of outer size `outer` centred in `area`.
QPoint centredIn(const QRect& area, QSize outer);

}  // namespace sumbreeze::test
