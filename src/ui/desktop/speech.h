// SPDX-License-Identifier: GPL-3.0-or-later
// Words for the learner's screen reader, said through the control that has
// the keys. Nothing of it shows on the screen.
#pragma once

class QString;
class QWidget;

namespace sumbreeze::ui {

// Says `words` through `control`: its accessible description becomes the
// words, and the screen reader is told of the change with the words
// themselves, so it says them at once while the control has the keys (and
// reads them with the control when it comes back to it). Each call is told,
// also when the words are the same as the last.
void say(QWidget* control, const QString& words);

// Gives `control` the accessible description `words` without telling the
// screen reader: read with the control, not said at once.
void describeQuietly(QWidget* control, const QString& words);

}  // namespace sumbreeze::ui
