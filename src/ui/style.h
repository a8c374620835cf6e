// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' colours and fonts, each defined once, and the two ways a
// window gives them to its controls.
#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace sumbreeze::ui {

namespace colour {
inline constexpr QColor kWhite{255, 255, 255};
inline constexpr QColor kBlack{0, 0, 0};
inline constexpr QColor kDarkBlue{0, 0, 64};         // the typed answer
inline constexpr QColor kLightGreen{128, 255, 128};  // the correct count's panel
inline constexpr QColor kLightRed{255, 128, 128};    // the wrong count's panel
inline constexpr QColor kPaleGreen{192, 255, 192};   // the upper-limit dialog
inline constexpr QColor kLightCyan{128, 255, 255};   // the drill dialog
inline constexpr QColor kCyan{0, 255, 255};          // the time-limit dialog
}  // namespace colour

// The declared faces: the serif of the drill and score windows and the
// sans serif of the dialogs and the output window. The sans serif is asked
// for by an old bitmap face's name; unless the font configuration names a
// face for it (or the user's own rules change what it gets, as a rule for
// sans-serif does), the Arial-metric face stands in for it, chosen when it is
// first asked for.
QFont serifFont(qreal points, bool bold);
QFont sansSerifFont(qreal points, bool bold);

// Gives a widget (a window, a label, a frame) a solid background colour and
// the colour of the text on it: a declared background always comes with its
// text colour (black where none is declared), so the desktop's text colour,
// made for the desktop's own background, never lands on it. Text boxes
// inside it keep their own colours.
void paintBackground(QWidget* widget, const QColor& background,
                     const QColor& text = colour::kBlack);

// Gives a label or a text box its text colour.
void paintText(QWidget* widget, const QColor& text);

}  // namespace sumbreeze::ui
