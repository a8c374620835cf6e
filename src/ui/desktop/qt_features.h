// SPDX-License-Identifier: GPL-3.0-or-later
// Every difference between the Qt versions the program builds with (and the
// desktops that come with them), decided here and nowhere else: code that
// depends on one asks for the feature by its name below, never for a version
// number. (The build picks source files by the same versions:
// CMakeLists.txt.)
#pragma once

#include <QtGlobal>

// Qt 6.8 tells a screen reader news of the program's own choosing itself:
// QAccessibleAnnouncementEvent, which the accessibility bridge sends as the
// bus's announcement signal. Older Qt has no such event; the program then
// says its news as a change of a control's description, sent on the bus by
// hand (src/ui/desktop/speech_description.cpp).
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#define SUMBREEZE_QT_ANNOUNCES 1
#else
#define SUMBREEZE_QT_ANNOUNCES 0
#endif

namespace sumbreeze::ui {

inline constexpr bool kQtAnnounces = SUMBREEZE_QT_ANNOUNCES != 0;

// Whether a message box's own text must be given to the screen reader to be
// read as the box opens. Orca 48, the reader of the desktops that bring Qt
// 6.8 (Debian 13), reads a message box's title and the button with the keys
// but not the text; Orca 43, beside Qt 6.4 (Debian 12), reads the text, and
// would read it twice if it were given again.
inline constexpr bool kMessageTextToBeToldToReader = kQtAnnounces;

}  // namespace sumbreeze::ui
