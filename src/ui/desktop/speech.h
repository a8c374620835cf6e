// SPDX-License-Identifier: GPL-3.0-or-later
// Words for the learner's screen reader. Nothing of it shows on the screen.
//
// Two kinds of words: what a control is (its description, read with it
// whenever the reader comes to it) and what just happened (said once, at
// once). A control's description is never used to carry news, so what a
// reader finds when it comes back to the control is always true now.
#pragma once

class QString;
class QWidget;

namespace sumbreeze::ui {

// Says `words` from `control`, one time for each call: the same words twice
// in a row are said twice. At once where `control` has the keys; else when
// the keys come back to it (a screen reader drops news from elsewhere), and
// then only the last words held. The control's description is left as it
// is.
void say(QWidget* control, const QString& words);

// Gives `control` the accessible description `words`, read with the control
// whenever the reader comes to it. While the control has the keys the change
// is kept from the reader, who would say it as news (the news is what say()
// is for); the reader is told of it as soon as the keys leave the control, so
// that the description it keeps for the control is the new one when it comes
// back.
void describe(QWidget* control, const QString& words);

}  // namespace sumbreeze::ui
