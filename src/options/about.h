// SPDX-License-Identifier: GPL-3.0-or-later
// The About message of the Help menu.
#pragma once

#include "drill/message.h"

namespace sumbreeze {

Message AboutMessage();

}  // namespace sumbreeze
