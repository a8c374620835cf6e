// SPDX-License-Identifier: GPL-3.0-or-later
// The output window's four file commands: "&Save" and "Save As..." replace a
// file's content with the sheet, "Append" and "Append To..." add it at the end.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "drill/message.h"
#include "testsheet/sheet_window.h"

namespace sumbreeze {

enum class FileCommand { Save, SaveAs, Append, AppendTo };

// The save dialog's title and file pattern.
inline constexpr const char* kSaveDialogTitle = "Save Drop Table As...";
inline constexpr const char* kSaveDialogPattern = "*.txt";

// Whether the command asks for the file: "Save As..." and "Append To..."
// always, the other two while no name is remembered.
bool AsksForFile(FileCommand command, const SheetWindowState& window);

// The file a name is written to: the name with ".txt" added unless it ends in
// exactly ".txt" ("sheet" -> "sheet.txt", "sheet.TXT" -> "sheet.TXT.txt").
std::string CompletedFileName(const std::string& name);

// The text with every line end (LF, CR or CR LF) made a CR LF.
std::string WithCrLf(std::string_view text);

// The bytes a command writes: the text with CR LF line ends, followed by one
// more CR LF.
std::string FileContent(std::string_view text);

// Runs a file command after its question, if it asked one: a confirmed name
// becomes the remembered name; then the sheet is written to the remembered
// name (completed with ".txt"), replacing or appending by the command.
// Returns the message to show when the write failed; the remembered name
// stays as confirmed either way.
std::optional<Message> WriteSheet(FileCommand command, SheetWindowState& window,
                                  std::optional<std::string> confirmedName = std::nullopt);

}  // namespace sumbreeze
