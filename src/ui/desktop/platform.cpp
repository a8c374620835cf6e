// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/platform.h"

#include <QSettings>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace sumbreeze::ui {
namespace {

// A null pointer and an empty string both count as unset.
bool isSet(const char* value) { return value != nullptr && value[0] != '\0'; }

QtMessageHandler previousHandler = nullptr;

// Any fatal Qt message while the guard stands prints kNoDisplayMessage and exits with status 1
// through _Exit, skipping atexit handlers and destructors; other messages go on to the handler
// installed before.
void endWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fputs(kNoDisplayMessage, stderr);
    std::_Exit(1);
  }
  if (previousHandler) previousHandler(type, context, text);
}

}  // namespace

// An explicit choice wins; DISPLAY comes next even when WAYLAND_DISPLAY is set too, so both set
// gives X11, Wayland alone gives AsChosen, and neither gives None.
Platform choosePlatform(const char* chosen, const char* x11Display, const char* waylandDisplay) {
  if (isSet(chosen)) return Platform::AsChosen;
  if (isSet(x11Display)) return Platform::X11;
  if (isSet(waylandDisplay)) return Platform::AsChosen;
  return Platform::None;
}

void usePlatform(Platform platform) {
  // AsChosen and None leave QT_QPA_PLATFORM as it stands; Qt reads it when the application object
  // is made.
  if (platform == Platform::X11) qputenv("QT_QPA_PLATFORM", "xcb");
}

NoDisplayGuard::NoDisplayGuard() { previousHandler = qInstallMessageHandler(endWithoutDisplay); }

// Puts back whatever handler was installed before the guard.
NoDisplayGuard::~NoDisplayGuard() { qInstallMessageHandler(previousHandler); }

void keepNothingBetweenRuns() {
  // A folder that cannot exist: a path below a device. Reading finds
  // nothing, and writing fails quietly, for every user, root included.
  const QString nowhere = QStringLiteral("/dev/null");
  // All four format and scope pairs point at the same unusable path.
  for (auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    for (auto scope : {QSettings::UserScope, QSettings::SystemScope}) {
      QSettings::setPath(format, scope, nowhere);
    }
  }
}

}  // namespace sumbreeze::ui
