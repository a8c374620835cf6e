// SPDX-License-Identifier: GPL-3.0-or-later
// Ends the process the moment the first frame of a window is on the screen:
// painted into the window's backing store, flushed to the display, and
// received by the display server. The start-up benchmarks count the
// instructions from the process start to that moment (bench/first_frame.sh).
//
// A window paints its first frame while handling the Expose event (or an
// UpdateRequest) of its platform window; painting and flushing happen inside
// that one call. The watch hands the event on itself, and when a paint of the
// window happened inside, it makes a round trip to the X server and exits.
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

namespace bench {

class FirstFrameWatch : public QObject {
 public:
  explicit FirstFrameWatch(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
    window->winId();  // the platform window exists from show() on
    window->windowHandle()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::Paint && watched == window_) painted_ = true;
    if (handing_ || (type != QEvent::Expose && type != QEvent::UpdateRequest)) return false;
    handing_ = true;
    QCoreApplication::sendEvent(watched, event);
    handing_ = false;
    if (painted_) onScreen();
    return true;
  }

 private:
  // The frame has been flushed; a reply from the server proves that it has
  // drawn every request sent before.
  [[noreturn]] static void onScreen() {
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
      xcb_connection_t* connection = x11->connection();
      std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    std::fflush(nullptr);
    std::_Exit(0);
  }

  QWidget* window_;
  bool handing_ = false;
  bool painted_ = false;
};

// Watches `window` (shown already) and ends the process after its first frame.
inline void endAtFirstFrame(QWidget* window) { new FirstFrameWatch(window); }

}  // namespace bench
