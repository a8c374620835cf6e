// SPDX-License-Identifier: GPL-3.0-or-later
// Small fixtures for the tests that write real files: reading and making
// files, the message a failed write shows, and a sheet of a given size.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "drill/message.h"

namespace sumbreeze::test {

inline QByteArray readAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "(unreadable)";
  return file.readAll();
}

inline bool writeAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The names in a folder, hidden ones included: a temporary file left behind
// shows here.
inline QStringList namesIn(const QString& folder) {
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A message as one line, for comparing with a readable difference.
inline QString shown(const std::optional<Message>& message) {
  if (!message) return QStringLiteral("(no message)");
  return QString::fromStdString("[" + message->title + "] " + message->text);
}

// What a failed write to `path` shows.
inline QString failure(const QString& path, const QString& reason) {
  return shown(Message{
      "The test sheet could not be written to\n" + path.toStdString() + "\n" + reason.toStdString(),
      "Save Failed", Message::Icon::Warning, Message::Buttons::Ok});
}

// Sheet text of `lines` numbered lines of 60 characters; the file content
// is that with one more CR LF.
inline std::string longSheet(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    std::string line = std::to_string(i);
    line.resize(58, i % 2 ? '-' : '=');
    text += line + "\r\n";
  }
  return text;
}

}  // namespace sumbreeze::test
