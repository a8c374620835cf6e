// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/first_frame.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace sumbreeze::ui {
namespace {

// Parented to the widget, so the filter goes away with the window if it is never exposed; the
// widget needs a native window handle already, which showing it gives.
class AfterFirstFrame : public QObject {
 public:
  AfterFirstFrame(QWidget* window, std::function<void()> then)
      : QObject(window), then_(std::move(then)) {
    window->windowHandle()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Expose events also come when a window is hidden or covered; only one that leaves the window
    // exposed counts.
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      // Removed at once, so further expose events before the queued call cannot post `then_` a
      // second time.
      watched->removeEventFilter(this);
      QMetaObject::invokeMethod(
          this,
          [this] {
            then_();
            deleteLater();
          },
          Qt::QueuedConnection);
    }
    // Never swallows the event: the window still paints its frame.
    return false;
  }

 private:
  std::function<void()> then_;
};

}  // namespace

void afterFirstFrame(QWidget* window, std::function<void()> then) {
  new AfterFirstFrame(window, std::move(then));
}

}  // namespace sumbreeze::ui
