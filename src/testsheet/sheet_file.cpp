// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsheet/sheet_file.h"

namespace sumbreeze {

bool AsksForFile(FileCommand command, const SheetWindowState& window) {
  const bool always = command == FileCommand::SaveAs || command == FileCommand::AppendTo;
  return always || window.rememberedName.empty();
}

std::string CompletedFileName(const std::string& name) {
  constexpr std::string_view kSuffix = ".txt";
  // The length check comes first so that substr is never given a start beyond the string: a name
  // shorter than ".txt", such as "txt", gets the suffix ("txt.txt"), while ".txt" alone counts as
  // complete.
  const bool complete = name.size() >= kSuffix.size() &&
                        std::string_view(name).substr(name.size() - kSuffix.size()) == kSuffix;
  return complete ? name : name + std::string(kSuffix);
}

std::string WithCrLf(std::string_view text) {
  std::string bytes;
  // A capacity guess of one extra CR per 32 characters plus room for a final line end; longer
  // results simply grow the string.
  bytes.reserve(text.size() + text.size() / 32 + 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      bytes += "\r\n";
      // A CR directly followed by LF is one line end, so the LF is skipped: "a\r\nb\rc\n" becomes
      // "a\r\nb\r\nc\r\n", with no doubled ends.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      bytes += c;
    }
  }
  return bytes;
}

std::string FileContent(std::string_view text) { return WithCrLf(text) + "\r\n"; }

FileWrite PrepareFileWrite(FileCommand command, SheetWindowState& window,
                           std::optional<std::string> confirmedName) {
  // The confirmed name is stored before the path is built, so a later Save or Append that asks
  // nothing writes to it; with no name given, the remembered one stays.
  if (confirmedName) window.rememberedName = std::move(*confirmedName);
  const bool replace = command == FileCommand::Save || command == FileCommand::SaveAs;
  // The suffix is added to the path only, not to the remembered name: "sheet" stays remembered and
  // "sheet.txt" is written; Append and Append To give replace false.
  return {CompletedFileName(window.rememberedName), FileContent(window.text), replace};
}

}  // namespace sumbreeze
