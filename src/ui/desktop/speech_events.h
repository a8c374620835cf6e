// SPDX-License-Identifier: GPL-3.0-or-later
// The two messages to a screen reader that speech.cpp builds on, each sent
// the way the Qt in use can send it: news to be said, and the change of a
// control's description. One of speech_announcement.cpp and
// speech_description.cpp defines them, chosen by the build by Qt's version
// (ui/desktop/qt_features.h).
#pragma once

class QString;
class QWidget;

namespace sumbreeze::ui::speech {

// Has the reader say `words`, from `control`. Leaves the control's
// description as it was.
void announce(QWidget* control, const QString& words);

// Tells the reader that the description of `control` is now its present
// one.
void tellDescription(QWidget* control);

// Sets the description of `control` to `words` without telling the reader.
void setDescriptionQuietly(QWidget* control, const QString& words);

}  // namespace sumbreeze::ui::speech
