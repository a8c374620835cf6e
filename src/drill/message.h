// SPDX-License-Identifier: GPL-3.0-or-later
// A message box as the rules describe it. The rules never show anything: a
// command that ends in a message returns one of these, and the windows show it.
#pragma once

#include <optional>
#include <string>

namespace sumbreeze {

struct Message {
  enum class Icon { Information, Warning /* the exclamation mark */, Question };
  enum class Buttons { Ok, YesNo };

  std::string text;
  std::string title;
  Icon icon = Icon::Information;
  Buttons buttons = Buttons::Ok;
  // Words a screen reader adds to the text (the score at the end of a test);
  // never shown.
  std::string heard{};
  friend bool operator==(const Message&, const Message&) = default;
};

// What the OK of a dialog leads to: a message to show first, if any, and
// whether the dialog then closes or stays open with what was typed.
struct DialogOutcome {
  std::optional<Message> message;
  bool closes = true;
  friend bool operator==(const DialogOutcome&, const DialogOutcome&) = default;
};

}  // namespace sumbreeze
