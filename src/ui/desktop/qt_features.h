// SPDX-License-Identifier: GPL-3.0-or-later
// Every difference between the Qt versions the program builds with, decided
// here and nowhere else: code that depends on one asks for the feature by
// its name below, never for a version number. (The build picks source files
// by the same versions: CMakeLists.txt.)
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

}  // namespace sumbreeze::ui
