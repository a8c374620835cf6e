// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' declared sizes and the places of their controls, in twips,
// written once for every window test. A window's own row (control "") holds
// its client size and, where it is declared, its place on the screen.
#pragma once

#include <QRect>
#include <QTest>
#include <initializer_list>
#include <string_view>

namespace sumbreeze::test::declared {

// The main window as it starts, and as each layout command puts it.
inline constexpr const char* kMain = "frmSumbreeze";
inline constexpr const char* kVertical = "frmSumbreeze, Vertical";
inline constexpr const char* kEquation = "frmSumbreeze, Equation";

struct Place {
  const char* window;
  const char* control;
  int left, top, width, height;
};

inline constexpr Place kPlaces[] = {
    {kMain, "", 0, 0, 4530, 6240},
    {kMain, "lblFirst", 360, 360, 3255, 1575},
    {kMain, "lblSecond", 1920, 2160, 1695, 1575},
    {kMain, "lblOperation", 480, 2160, 1335, 1455},
    {kMain, "txtAnswer", 960, 4080, 3135, 1650},
    {kMain, "lblEqual", 5760, 360, 1095, 1455},

    {kVertical, "", 5790, 1950, 4530, 6240},
    {kVertical, "lblFirst", 1320, 360, 3255, 1575},
    {kVertical, "lblOperation", 480, 2160, 1335, 1455},
    {kVertical, "lblSecond", 1920, 2160, 1695, 1575},
    {kVertical, "txtAnswer", 1320, 4080, 3135, 1650},

    {kEquation, "", 4425, 4500, 10890, 2400},
    {kEquation, "lblFirst", 120, 360, 3255, 1575},
    {kEquation, "lblOperation", 3360, 360, 1335, 1455},
    {kEquation, "lblSecond", 4680, 360, 1695, 1575},
    {kEquation, "lblEqual", 6360, 360, 1095, 1455},
    {kEquation, "txtAnswer", 7680, 360, 3135, 1650},

    {"frmScore", "", 0, 0, 3690, 2025},
    {"frmScore", "fraCorrect", 120, 120, 1575, 1335},
    {"frmScore", "fraWrong", 1920, 120, 1575, 1335},
    {"frmScore", "lblCorrect", 120, 360, 1335, 735},  // inside fraCorrect
    {"frmScore", "lblWrong", 120, 360, 1335, 855},    // inside fraWrong
    {"frmScore", "lblMinutes", 2760, 1560, 255, 375},
    {"frmScore", "lblColon", 3000, 1560, 135, 375},
    {"frmScore", "lblSeconds", 3120, 1560, 375, 375},

    {"frmSetMaxNum", "", 7380, 6240, 4065, 1410},
    {"frmSetMaxNum", "lblSetMaxNum", 120, 120, 2655, 1095},
    {"frmSetMaxNum", "txtSetMaxNum", 2880, 120, 855, 495},
    {"frmSetMaxNum", "cmdOK", 2880, 720, 855, 495},

    {"frmDrill", "", 6735, 4620, 4920, 2115},
    {"frmDrill", "lblDrill", 120, 120, 4695, 375},
    {"frmDrill", "txtDrill", 1800, 600, 615, 495},
    {"frmDrill", "vscDrill", 2400, 600, 375, 495},
    {"frmDrill", "cmdOK", 1440, 1320, 1695, 615},

    {"frmSetTimer", "", 0, 0, 5265, 2205},
    {"frmSetTimer", "lblCaption", 240, 120, 4815, 735},
    {"frmSetTimer", "txtMinutes", 1080, 960, 735, 375},
    {"frmSetTimer", "lblMinutes", 1920, 960, 855, 375},
    {"frmSetTimer", "txtSeconds", 2880, 960, 615, 375},
    {"frmSetTimer", "lblSeconds", 3600, 960, 1095, 375},
    {"frmSetTimer", "cmdSetTime", 2040, 1560, 1215, 495},

    {"frmPrintOutput", "txtText", 0, 0, 4230, 5280},
};

// A control's declared place in its parent, in twips; with control "" the
// window's place on the screen and client size. Fails the test for a place
// this table does not hold.
QRect place(std::string_view window, std::string_view control = "");

QSize clientSize(std::string_view window);

// Twips as pixels of a 96-dpi screen, 15 twips a pixel: every declared value
// is a whole number of pixels there. Worked out here, apart from the shell's
// own conversion, so that a fault in that conversion shows.
inline int px(int twips) { return twips / 15; }
inline QPoint px(QPoint twips) { return {px(twips.x()), px(twips.y())}; }
inline QSize px(QSize twips) { return {px(twips.width()), px(twips.height())}; }
inline QRect px(QRect twips) { return {px(twips.topLeft()), px(twips.size())}; }

}  // namespace sumbreeze::test::declared
