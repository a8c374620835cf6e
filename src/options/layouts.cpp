// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/layouts.h"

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

}  // namespace sumbreeze
