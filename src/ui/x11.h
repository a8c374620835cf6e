// SPDX-License-Identifier: GPL-3.0-or-later
// The X server the program talks to through Qt, on Qt's X11 platform.
#pragma once

#include <xcb/xcb.h>

#include <QGuiApplication>

namespace sumbreeze::ui {

// Qt's connection to the X server; null on every other platform.
inline xcb_connection_t* x11Connection() {
  if (!qGuiApp) return nullptr;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

}  // namespace sumbreeze::ui
