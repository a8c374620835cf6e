// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/about.h"

namespace sumbreeze {

Message AboutMessage() {
  return {"Sumbreeze Program\nVersion 2.5", "About Sumbreeze", Message::Icon::Information,
          Message::Buttons::Ok};
}

}  // namespace sumbreeze
