// SPDX-License-Identifier: GPL-3.0-or-later
// Tells the benchmarks when a frame of a window is on the screen: painted into
// the window's backing store, flushed to the display, and, on X, drawn by the
// server.
//
// A window paints and flushes a frame inside one call: its handling of the
// Expose event of its platform window (the first frame) or of an
// UpdateRequest (every later one). The watch hands those events on itself;
// when the watched widget painted inside, the frame has been flushed, and a
// round trip to the X server proves that the server has drawn it.
#pragma once

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

namespace bench {

class FrameWatch : public QObject {
 public:
  // Calls `onScreen` after each frame of `window` (shown already) in which
  // `painted` (the window or a widget inside it) was painted.
  FrameWatch(QWidget* window, QWidget* painted, std::function<void()> onScreen)
      : QObject(window), painted_(painted), onScreen_(std::move(onScreen)) {
    window->installEventFilter(this);
    window->winId();
    window->windowHandle()->installEventFilter(this);
    if (painted != window) painted->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::Paint && watched == painted_) paintedNow_ = true;
    if (handing_ || (type != QEvent::Expose && type != QEvent::UpdateRequest)) return false;
    handing_ = true;
    paintedNow_ = false;
    QCoreApplication::sendEvent(watched, event);
    handing_ = false;
    if (paintedNow_) {
      waitForServer();
      onScreen_();
    }
    return true;
  }

 private:
  static void waitForServer() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr) {
      std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
  }

  QWidget* painted_;
  std::function<void()> onScreen_;
  bool handing_ = false;
  bool paintedNow_ = false;
};

// Ends the process the moment the first frame of `window` (shown already) is
// on the screen: the end of the count of bench/first_frame.sh.
inline void endAtFirstFrame(QWidget* window) {
  new FrameWatch(window, window, [] {
    std::fflush(nullptr);
    std::_Exit(0);
  });
}

}  // namespace bench
