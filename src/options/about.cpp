// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/about.h"

namespace sumbreeze {

// An information message with one OK button; its text puts name and version on two lines.
Message AboutMessage() {
  return {.text = "Sumbreeze Program\nVersion 2.5",
          .title = "About Sumbreeze",
          .icon = Message::Icon::Information,
          .buttons = Message::Buttons::Ok};
}

}  // namespace sumbreeze
