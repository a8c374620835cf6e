// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/layouts.h"

#include <algorithm>

namespace sumbreeze {
namespace {

// Places are {left, top}. The outer size is the client area plus 120 across
// and 750 down (borders, title bar and menu bar).
constexpr LayoutGeometry kVertical{
    .window = {5790, 1950},
    .outerWidth = 4650,
    .outerHeight = 6990,
    .unitsAcross = 4530,
    .unitsDown = 6240,
    .lblFirst = {1320, 360},
    .lblOperation = {480, 2160},
    .lblSecond = {1920, 2160},
    .lineShown = true,
    .equalShown = false,
    .lblEqual = {5760, 360},
    .txtAnswer = {1320, 4080},
};

constexpr LayoutGeometry kEquation{
    .window = {4425, 4500},
    .outerWidth = 11010,
    .outerHeight = 3150,
    .unitsAcross = 10890,
    .unitsDown = 2400,
    .lblFirst = {120, 360},
    .lblOperation = {3360, 360},
    .lblSecond = {4680, 360},
    .lineShown = false,
    .equalShown = true,
    .lblEqual = {6360, 360},
    .txtAnswer = {7680, 360},
};

}  // namespace

const LayoutGeometry& GeometryOf(Layout layout) {
  return layout == Layout::Equation ? kEquation : kVertical;
}

float CentredStart(float screenExtent, float windowExtent) {
  return (screenExtent - windowExtent) / 2.0f;
}

namespace {

// The least move along one axis that brings [start, start + extent) inside
// [areaStart, areaStart + areaExtent). What cannot fit starts at the area's
// start, where most of it shows.
int shiftInside(int start, int extent, int areaStart, int areaExtent) {
  if (extent > areaExtent) return areaStart - start;
  if (start + extent > areaStart + areaExtent) return areaStart + areaExtent - extent - start;
  if (start < areaStart) return areaStart - start;
  return 0;
}

}  // namespace

Shift ShiftOntoScreen(const Area& window, const Area& screen) {
  return {shiftInside(window.left, window.width, screen.left, screen.width),
          shiftInside(window.top, window.height, screen.top, screen.height)};
}

PairShift ShiftPairOntoScreen(const Area& first, const Area& second, const Area& screen) {
  const int left = std::min(first.left, second.left);
  const int top = std::min(first.top, second.top);
  const int right = std::max(first.left + first.width, second.left + second.width);
  const int bottom = std::max(first.top + first.height, second.top + second.height);
  const Area both{left, top, right - left, bottom - top};
  if (both.width <= screen.width && both.height <= screen.height) {
    const Shift shift = ShiftOntoScreen(both, screen);
    return {shift, shift};
  }
  return {ShiftOntoScreen(first, screen), ShiftOntoScreen(second, screen)};
}

namespace {

// The largest factor at most 1 at which `extent` fits `room`. At 1 nothing is
// rounded.
double fitting(const Extent& extent, int room) {
  if (extent.scalable <= 0 || extent.scalable + extent.fixed <= room) return 1.0;
  return double(room - extent.fixed - extent.rounding) / extent.scalable;
}

double atLeastSmallest(double factor) { return std::max(factor, kSmallestFactor); }

}  // namespace

double FitFactor(const WindowExtent& window, const Room& room) {
  return atLeastSmallest(
      std::min(fitting(window.across, room.across), fitting(window.down, room.down)));
}

double FitFactorSideBySide(const WindowExtent& left, const WindowExtent& right, const Room& room) {
  const Extent across{left.across.scalable + right.across.scalable,
                      left.across.fixed + right.across.fixed,
                      left.across.rounding + right.across.rounding};
  return atLeastSmallest(std::min({fitting(across, room.across), fitting(left.down, room.down),
                                   fitting(right.down, room.down)}));
}

}  // namespace sumbreeze
