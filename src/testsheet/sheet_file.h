// SPDX-License-Identifier: GPL-3.0-or-later
// The output window's four file commands: "&Save" and "Save As..." replace a
// file's content with the sheet, "Append" and "Append To..." add it at the end.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "testsheet/sheet_state.h"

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

// What one file command writes, and where: everything the write needs, so
// that it can run away from the window's state (on another thread).
struct FileWrite {
  std::string path;     // the remembered name completed with ".txt"
  std::string bytes;    // FileContent of the sheet
  bool replace = true;  // replace the file's content, or add at its end
  friend bool operator==(const FileWrite&, const FileWrite&) = default;
};

// The part of a file command that changes the window's state, after its
// question if it asked one: a confirmed name becomes the remembered name, and
// the write is taken from the remembered name and the sheet.
FileWrite PrepareFileWrite(FileCommand command, SheetWindowState& window,
                           std::optional<std::string> confirmedName = std::nullopt);

}  // namespace sumbreeze
