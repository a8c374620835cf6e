// SPDX-License-Identifier: GPL-3.0-or-later
// Shows a message of the rules as a modal message box.
#pragma once

#include "drill/message.h"

class QWidget;

namespace sumbreeze::ui {

// Shows the message and waits until it is closed. Returns true when the
// learner answered Yes (always false for an OK-only message).
bool showMessage(QWidget* parent, const Message& message);

}  // namespace sumbreeze::ui
