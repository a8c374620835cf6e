// SPDX-License-Identifier: GPL-3.0-or-later
// Writing bytes to a file so that a failure never passes for a success and
// never destroys what the file held before.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sumbreeze {

// Replaces the file's content: the bytes go to a new file beside it, which
// then takes the old file's place in one step, so a failure leaves the old
// file whole. (A device such as /dev/null is written in place.) Returns the
// system's reason when it failed.
std::optional<std::string> ReplaceFile(const std::string& path, std::string_view bytes);

// Adds the bytes at the end of the file, creating it if needed. A failure
// part-way cuts the file back to its earlier length (or removes the file it
// created). Returns the system's reason when it failed.
std::optional<std::string> AppendToFile(const std::string& path, std::string_view bytes);

}  // namespace sumbreeze
