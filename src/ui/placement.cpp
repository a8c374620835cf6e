// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/placement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <optional>

#include "options/layouts.h"
#include "ui/twips.h"
#include "ui/window_frame.h"

namespace sumbreeze::ui {
namespace {

QRect screenGeometry() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// The part of the screen that windows may cover: without the desktop's panels.
QRect availableGeometry() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : screenGeometry();
}

Area areaOf(const QRect& rect) { return {rect.left(), rect.top(), rect.width(), rect.height()}; }

QPoint pointOf(const Shift& shift) { return {shift.across, shift.down}; }

// Where a window of this outer size stands centred on the screen.
QPoint centredOnScreen(QSize outer) {
  const QRect screen = screenGeometry();
  return screen.topLeft() + QPoint(qRound(CentredStart(screen.width(), outer.width())),
                                   qRound(CentredStart(screen.height(), outer.height())));
}

// The frame learned last, on any window: the frame a window that the window
// manager has not framed yet will most likely get.
std::optional<QMargins> lastLearnedFrame;

// The same where the window manager publishes its frames: the frame Qt
// reported last, on any window.
std::optional<QMargins> lastPublishedFrame;

// A window manager that frames windows without publishing the frames is
// watched for this long after a window is shown, until it has framed it.
constexpr int kLookInterval = 50;  // milliseconds
constexpr int kLooks = 40;

// Places one top-level window by its outer frame, and places it again when
// the frame turns out other than it was reckoned: once Qt reports the frame
// the window manager published, or once the program has learned the frame
// from where the window manager put the window. Lives as the window's child.
class WindowPlacer : public QObject {
 public:
  static WindowPlacer* of(QWidget* window) {
    if (WindowPlacer* placer = existing(window)) return placer;
    return new WindowPlacer(window);
  }

  static WindowPlacer* existing(QWidget* window) {
    return static_cast<WindowPlacer*>(
        window->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
  }

  // The frame to reckon with now, which the window is then placed by. Where
  // the window manager publishes its frames, or there is none, Qt knows the
  // frame (none before the window is framed). Elsewhere Qt's frame is no
  // frame, or the frame window with its shadow: the frame is the one learned
  // for this window, or else for another window, or else none yet.
  QMargins frame() {
    if (framesToLearn()) {
      placedBy_ = learned_.value_or(lastLearnedFrame.value_or(QMargins()));
    } else {
      const QMargins published = qtFrame();
      if (!published.isNull()) lastPublishedFrame = published;
      // A shown window not framed yet will be framed like the others; a
      // hidden one is placed again once it is shown and framed.
      const bool estimate = published.isNull() && window_->isVisible();
      placedBy_ = estimate ? lastPublishedFrame.value_or(QMargins()) : published;
    }
    return placedBy_;
  }

  QSize outerSize() { return window_->size().grownBy(frame()); }

  // Moves the window's outer top-left corner to `place`.
  void moveOuterTo(QPoint place) {
    asked_ = place;
    if (!framesToLearn()) {
      if (qtFrame().isNull() && !placedBy_.isNull()) {
        // Not framed yet, but framed like the other windows: the window
        // itself stands inside the frame it will get. (Qt would put the
        // window where its frame should be, and learn the frame too late to
        // move it: the window manager's framing moves nothing.)
        window_->setGeometry(
            QRect(place + QPoint(placedBy_.left(), placedBy_.top()), window_->size()));
      } else {
        window_->move(place);  // Qt moves the frame where it knows it
      }
      return;
    }
    // This window manager puts a window's frame where the window stood when
    // the X server made it, and leaves it there: a window is moved by making
    // its X window afresh.
    const QRect client(place, window_->size());
    QWindow* handle = window_->windowHandle();
    if (!handle || !handle->handle()) {
      window_->setGeometry(client);  // made there when first shown
      return;
    }
    const bool shown = window_->isVisible();
    if (shown && !learned_ && !lastLearnedFrame) {
      // No frame learned on any window: not a window manager that frames
      // windows where they asked to stand (it may not frame them at all).
      // An ordinary move.
      window_->setGeometry(client);
      return;
    }
    if (shown && (standsAt(place) || window_->isModal())) return;  // hiding closes a dialog
    const bool active = window_->isActiveWindow();
    if (shown) window_->hide();
    handle->destroy();
    window_->setGeometry(client);
    if (shown) window_->show();
    if (active) window_->activateWindow();
  }

  // A window not made on the X server yet is placed again by the frame
  // learned last, when it was placed by another.
  void placeByLearnedFrame() {
    const QWindow* handle = window_->windowHandle();
    if (!place_ || learned_ || (handle && handle->handle())) return;
    if (lastLearnedFrame && *lastLearnedFrame != placedBy_) place_();
  }

  // `place` runs once more if the window's frame turns out other than the
  // frame it was placed by.
  void placeAgainWhenFramed(std::function<void()> place) { place_ = std::move(place); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
        if (framesToLearn()) {
          lastSeen_.reset();
          looksLeft_ = kLooks;
          looking_.start();
        }
        [[fallthrough]];
      case QEvent::Move:
      case QEvent::Resize:
        // Placed by another frame than the one it got, and framed now.
        if (!framesToLearn() && !qtFrame().isNull() && qtFrame() != placedBy_) placeAgain();
        break;
      case QEvent::Hide: looking_.stop(); break;
      default: break;
    }
    return false;
  }

 private:
  static constexpr const char* kName = "sumbreezeWindowPlacer";

  explicit WindowPlacer(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QLatin1String(kName));
    window->installEventFilter(this);
    looking_.setInterval(kLookInterval);
    connect(&looking_, &QTimer::timeout, this, &WindowPlacer::look);
  }

  QMargins qtFrame() const {
    const QRect outer = window_->frameGeometry();
    const QRect inner = window_->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
  }

  // Whether the window's frame already stands with its top-left corner there.
  bool standsAt(QPoint place) const {
    const auto seen = x11Standing(window_);
    return learned_ && seen &&
           seen->client.topLeft() - QPoint(learned_->left(), learned_->top()) == place;
  }

  // One look at where the window manager has put the window. It has framed
  // it when two looks in a row see the same, where the window was asked to
  // stand (it moves the frame after it has made it).
  void look() {
    if (--looksLeft_ < 0 || !asked_) {
      looking_.stop();
      return;
    }
    const auto seen = x11Standing(window_);
    if (!seen || seen != lastSeen_) {
      lastSeen_ = seen;
      return;
    }
    const auto frame = FrameFromStanding(*asked_, *seen);
    if (!frame) return;
    looking_.stop();
    learned_ = frame;
    lastLearnedFrame = frame;
    if (*frame != placedBy_) placeAgain();
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (WindowPlacer* placer = existing(window); placer && placer != this) {
        placer->placeByLearnedFrame();
      }
    }
  }

  void placeAgain() {
    if (!place_) return;
    const auto place = std::move(place_);
    place_ = nullptr;
    place();
  }

  QWidget* window_;
  std::function<void()> place_;
  QMargins placedBy_;
  std::optional<QPoint> asked_;
  std::optional<QMargins> learned_;
  std::optional<X11Standing> lastSeen_;
  QTimer looking_;
  int looksLeft_ = 0;
};

// Places `windows` with `place` now, and again once for each of them whose
// frame turns out other than the frame it was placed by.
void placeNowAndWhenFramed(std::initializer_list<QWidget*> windows,
                           const std::function<void()>& place) {
  for (QWidget* window : windows) WindowPlacer::of(window)->placeAgainWhenFramed(place);
  place();
}

// Moves a window's outer top-left corner to `place`, then onto the screen.
void moveOnScreen(QWidget* window, QPoint place) {
  WindowPlacer* placer = WindowPlacer::of(window);
  const QRect outer(place, placer->outerSize());
  const Shift shift = ShiftOntoScreen(areaOf(outer), areaOf(availableGeometry()));
  placer->moveOuterTo(place + pointOf(shift));
}

}  // namespace

void placeAtStart(QWidget* main, QWidget* score) {
  const QPointer<QWidget> mainWindow(main);
  const QPointer<QWidget> scoreWindow(score);
  placeNowAndWhenFramed({main, score}, [mainWindow, scoreWindow] {
    if (!mainWindow || !scoreWindow) return;
    WindowPlacer* mainPlacer = WindowPlacer::of(mainWindow);
    WindowPlacer* scorePlacer = WindowPlacer::of(scoreWindow);
    mainWindow->adjustSize();
    const QRect mainOuter(centredOnScreen(mainPlacer->outerSize()), mainPlacer->outerSize());
    // The score window stands against the main window's right edge, tops level.
    const QRect scoreOuter(mainOuter.left() + mainOuter.width(), mainOuter.top(),
                           scorePlacer->outerSize().width(), scorePlacer->outerSize().height());
    const PairShift shift =
        ShiftPairOntoScreen(areaOf(mainOuter), areaOf(scoreOuter), areaOf(availableGeometry()));
    // The main window last: a window shown afresh comes to the top.
    scorePlacer->moveOuterTo(scoreOuter.topLeft() + pointOf(shift.second));
    mainPlacer->moveOuterTo(mainOuter.topLeft() + pointOf(shift.first));
  });
}

void placeInLayout(QWidget* main, const LayoutGeometry& geometry) {
  placeNowAndWhenFramed({main}, [main, geometry] {
    main->adjustSize();
    moveOnScreen(
        main, screenGeometry().topLeft() + twipsPoint(geometry.window.left, geometry.window.top));
  });
}

void placeCentred(QWidget* window) {
  placeNowAndWhenFramed({window}, [window] {
    moveOnScreen(window, centredOnScreen(WindowPlacer::of(window)->outerSize()));
  });
}

void placeAtLeftEdge(QWidget* window) {
  placeNowAndWhenFramed({window}, [window] {
    const QRect screen = screenGeometry();
    const int top =
        qRound(CentredStart(screen.height(), WindowPlacer::of(window)->outerSize().height()));
    moveOnScreen(window, screen.topLeft() + QPoint(twips(10), top));
  });
}

void placeAt(QWidget* window, QPoint twipsPlace) {
  placeNowAndWhenFramed({window}, [window, twipsPlace] {
    moveOnScreen(window, screenGeometry().topLeft() + twipsPoint(twipsPlace.x(), twipsPlace.y()));
  });
}

}  // namespace sumbreeze::ui
