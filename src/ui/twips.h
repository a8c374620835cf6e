// SPDX-License-Identifier: GPL-3.0-or-later
// Window geometry is declared in twips (1/1440 inch). These helpers turn twips
// into Qt's logical pixels at the screen's logical DPI (15 twips a pixel at
// 96 dpi), so the windows keep their proportions at every scale.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace sumbreeze::ui {

int twips(int value);
QPoint twipsPoint(int left, int top);
QSize twipsSize(int width, int height);
QRect twipsRect(int left, int top, int width, int height);

// Pixels as the declarations count them: pixels of a 96-dpi screen.
int screenPixels(int value);

// The same conversions for a window shown `factor` times its declared size
// (1 where it fits its screen as declared, see fit.h): every length, and
// every font's point size, shrinks by the factor.
class Scaled {
 public:
  explicit Scaled(double factor) : factor_(factor) {}

  int twips(int value) const;
  QPoint point(int left, int top) const;
  QSize size(int width, int height) const;
  QRect rect(int left, int top, int width, int height) const;
  int screenPixels(int value) const;
  qreal points(qreal declared) const { return declared * factor_; }

 private:
  double factor_;
};

}  // namespace sumbreeze::ui
