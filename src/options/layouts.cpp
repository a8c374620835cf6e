// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/layouts.h"

#include <algorithm>
#include <optional>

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

namespace {

Area shifted(const Area& area, const Shift& shift) {
  return {area.left + shift.across, area.top + shift.down, area.width, area.height};
}

Shift between(const Area& from, const Area& to) { return {to.left - from.left, to.top - from.top}; }

bool inside(const Area& area, const Area& screen) {
  return area.left >= screen.left && area.top >= screen.top &&
         area.left + area.width <= screen.left + screen.width &&
         area.top + area.height <= screen.top + screen.height;
}

// Whether two windows share a pixel; touching edges do not.
bool cover(const Area& a, const Area& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

long long distance2(const Area& a, const Area& b) {
  const long long across = a.left - b.left;
  const long long down = a.top - b.top;
  return across * across + down * down;
}

// `start` kept so that `extent` fits in the area along one axis; where it
// cannot, the area's start (the place is then refused as not inside).
int clampInto(int start, int extent, int areaStart, int areaExtent) {
  if (extent > areaExtent) return areaStart;
  return std::clamp(start, areaStart, areaStart + areaExtent - extent);
}

// The place for `window` against one of the four edges of `fixed`, wholly on
// the screen and covering none of `fixed`, nearest the window's own place.
// A place inside `fixed`'s reach meets it at an edge, its other coordinate
// as near as the screen allows; the nearest of those four is the nearest of
// all.
std::optional<Area> nearestBeside(const Area& window, const Area& fixed, const Area& screen) {
  const int across = clampInto(window.left, window.width, screen.left, screen.width);
  const int down = clampInto(window.top, window.height, screen.top, screen.height);
  const Area candidates[] = {
      {fixed.left - window.width, down, window.width, window.height},    // left of it
      {fixed.left + fixed.width, down, window.width, window.height},     // right of it
      {across, fixed.top + fixed.height, window.width, window.height},   // under it
      {across, fixed.top - window.height, window.width, window.height},  // over it
  };
  std::optional<Area> best;
  for (const Area& candidate : candidates) {
    if (!inside(candidate, screen) || cover(candidate, fixed)) continue;
    if (!best || distance2(candidate, window) < distance2(*best, window)) best = candidate;
  }
  return best;
}

// The two side by side as one, `second` against the right edge of `first`
// with the tops level, or under it with the left edges level, kept on the
// screen from `first`'s place; nothing where the two do not fit so.
std::optional<PairShift> together(const Area& first, const Area& second, const Area& screen) {
  const Area sideBySide{first.left, first.top, first.width + second.width,
                        std::max(first.height, second.height)};
  const Area stacked{first.left, first.top, std::max(first.width, second.width),
                     first.height + second.height};
  for (const bool across : {true, false}) {
    const Area& both = across ? sideBySide : stacked;
    const Area placed = shifted(both, ShiftOntoScreen(both, screen));
    if (!inside(placed, screen)) continue;
    const Area firstPlaced{placed.left, placed.top, first.width, first.height};
    const Area secondPlaced =
        across ? Area{placed.left + first.width, placed.top, second.width, second.height}
               : Area{placed.left, placed.top + first.height, second.width, second.height};
    return PairShift{between(first, firstPlaced), between(second, secondPlaced)};
  }
  return std::nullopt;
}

}  // namespace

PairShift KeepBothInView(const Area& moving, const Area& staying, const Area& screen) {
  const Shift onScreen = ShiftOntoScreen(moving, screen);
  const Area first = shifted(moving, onScreen);
  if (!cover(first, staying)) return {onScreen, {}};
  if (const auto beside = nearestBeside(moving, staying, screen)) {
    return {between(moving, *beside), {}};
  }
  if (inside(first, screen)) {
    if (const auto beside = nearestBeside(staying, first, screen)) {
      return {onScreen, between(staying, *beside)};
    }
  }
  if (const auto both = together(moving, staying, screen)) return *both;
  return {onScreen, {}};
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
  const Shift secondShift = ShiftOntoScreen(second, screen);
  const PairShift kept = KeepBothInView(first, shifted(second, secondShift), screen);
  return {kept.first,
          {secondShift.across + kept.second.across, secondShift.down + kept.second.down}};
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
