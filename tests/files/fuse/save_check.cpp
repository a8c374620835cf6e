// SPDX-License-Identifier: GPL-3.0-or-later
// Saves and appends sheets in one folder, as the file commands do, and says
// in one line what each made of the files there:
//   new       Save As and Append To a file that is not there yet
//   replace   Save over a file with one name
//   linked    Save over a file with a second name (both names see it)
//   append    Append To a file that is there
// Exits 1 when one of them left anything but the expected content (or left a
// temporary file behind), 0 otherwise. A file with a second name made before
// (linked.txt and linked-2.txt) is used as it is; where none is and hard links
// cannot be made, there is no "linked" case. With --read-only every write must fail, say
// why, and leave the files (made before the mount became read-only) as they
// were.
//
// Usage: fuse_save_check [--read-only] FOLDER
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "files/file_writing.h"

using sumbreeze::AppendToFile;
using sumbreeze::ReplaceFile;

namespace {

const std::string kOld = "old content of the file\n";

std::string sheet(char mark) {
  std::string text;
  for (int line = 0; line < 30; ++line) text += std::string(60, mark) + "\r\n";
  return text;
}

std::optional<std::string> read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

bool make(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
  file.close();
  return bool(file);
}

std::set<std::string> namesIn(const std::string& folder) {
  std::set<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    ::closedir(dir);
  }
  return names;
}

// The outcome of one case: "ok", or what went wrong.
std::string expect(const std::optional<std::string>& failure, const std::string& path,
                   const std::string& wanted) {
  if (failure) return "FAILED: " + *failure;
  const auto content = read(path);
  if (!content) return "FAILED: the file cannot be read back";
  if (*content != wanted)
    return "FAILED: it holds " + std::to_string(content->size()) + " other bytes";
  return "ok";
}

std::string expectRefused(const std::optional<std::string>& failure, const std::string& path,
                          const std::optional<std::string>& before) {
  if (!failure) return "WRONG: reported as saved";
  if (read(path) != before) return "WRONG: the file changed (" + *failure + ")";
  return "refused (" + *failure + ")";
}

}  // namespace

int main(int argc, char* argv[]) {
  const bool readOnly = argc == 3 && std::strcmp(argv[1], "--read-only") == 0;
  if (argc != (readOnly ? 3 : 2)) {
    std::fprintf(stderr, "usage: %s [--read-only] FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[argc - 1];
  const std::string at = folder + "/";
  const std::string a = sheet('a'), b = sheet('b');
  std::set<std::string> expected;
  std::string row;
  bool good = true;
  const auto note = [&](const char* what, const std::string& outcome) {
    row += std::string(row.empty() ? "" : " | ") + what + ": " + outcome;
    good = good &&
           (outcome == "ok" || outcome.rfind("refused", 0) == 0 || outcome.rfind("n/a", 0) == 0);
  };

  if (readOnly) {
    note("new", expectRefused(ReplaceFile(at + "new.txt", a), at + "new.txt", std::nullopt));
    note("replace", expectRefused(ReplaceFile(at + "replace.txt", b), at + "replace.txt",
                                  read(at + "replace.txt")));
    note("linked", expectRefused(ReplaceFile(at + "linked.txt", b), at + "linked.txt",
                                 read(at + "linked.txt")));
    note("append", expectRefused(AppendToFile(at + "append.txt", b), at + "append.txt",
                                 read(at + "append.txt")));
    std::printf("%s\n", row.c_str());
    return good ? 0 : 1;
  }

  {
    std::string outcome = expect(ReplaceFile(at + "new.txt", a), at + "new.txt", a);
    if (outcome == "ok")
      outcome = expect(AppendToFile(at + "new-append.txt", a), at + "new-append.txt", a);
    note("new", outcome);
    expected.insert({"new.txt", "new-append.txt"});
  }
  {
    expected.insert("replace.txt");
    note("replace", make(at + "replace.txt", kOld)
                        ? expect(ReplaceFile(at + "replace.txt", b), at + "replace.txt", b)
                        : "cannot be set up");
  }
  {
    // Made beforehand (through the folder a FUSE file system passes its
    // calls to, where it makes no links itself), or here.
    expected.insert("linked.txt");
    struct stat made = {};
    const bool linkedBefore =
        ::stat((at + "linked-2.txt").c_str(), &made) == 0 && made.st_nlink == 2;
    if (!linkedBefore) make(at + "linked.txt", kOld);
    if (!linkedBefore && ::link((at + "linked.txt").c_str(), (at + "linked-2.txt").c_str()) != 0) {
      note("linked", std::string("n/a (no hard links: ") + std::strerror(errno) + ")");
    } else {
      expected.insert("linked-2.txt");
      std::string outcome = expect(ReplaceFile(at + "linked.txt", b), at + "linked.txt", b);
      if (outcome == "ok" && read(at + "linked-2.txt") != b)
        outcome = "FAILED: the other name differs";
      note("linked", outcome);
    }
  }
  {
    expected.insert("append.txt");
    note("append", make(at + "append.txt", kOld)
                       ? expect(AppendToFile(at + "append.txt", b), at + "append.txt", kOld + b)
                       : "cannot be set up");
  }
  for (const std::string& name : namesIn(folder)) {
    if (!expected.count(name)) {
      row += " | LEFT BEHIND: " + name;
      good = false;
    }
  }
  std::printf("%s\n", row.c_str());
  return good ? 0 : 1;
}
