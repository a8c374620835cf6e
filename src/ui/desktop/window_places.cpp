// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/window_places.h"

#include <QAbstractNativeEventFilter>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "options/layouts.h"
#include "ui/desktop/ewmh.h"

namespace sumbreeze::ui {
namespace {

Area areaOf(const QRect& rect) { return {rect.left(), rect.top(), rect.width(), rect.height()}; }

QPoint pointOf(const Shift& shift) { return {shift.across, shift.down}; }

bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Ends `loop` once the window manager has told the frame of every window
// in `asked`: it sets each one's _NET_FRAME_EXTENTS, which Qt then reads.
class FrameAnswers : public QAbstractNativeEventFilter {
 public:
  FrameAnswers(std::vector<WId> asked, QEventLoop& loop) : asked_(std::move(asked)), loop_(loop) {}

  bool nativeEventFilter(const QByteArray&, void* event, qintptr*) override {
    const WId told = ewmh::frameExtentsSetOn(event);
    if (told && std::erase(asked_, told) > 0 && asked_.empty()) loop_.quit();
    return false;  // Qt reads the frame from the same event
  }

 private:
  std::vector<WId> asked_;
  QEventLoop& loop_;
};

// The frame of a window not shown yet, where it is known.
QMargins frameOf(const QWidget* window, bool known) {
  return known ? window->windowHandle()->frameMargins() : QMargins();
}

// Puts a window not shown yet with its outer top-left corner at `place`:
// inside the frame where the frame is known, and otherwise by Qt's
// frame-inclusive move, which tells the window manager to put the frame's
// corner there.
void standAt(QWidget* window, QPoint place, bool frameKnown) {
  if (!frameKnown) {
    window->move(place);
    return;
  }
  const QMargins frame = frameOf(window, true);
  window->setGeometry(QRect(place + QPoint(frame.left(), frame.top()), window->size()));
}

int centred(int start, int screenExtent, int windowExtent) {
  return start + qRound(CentredStart(float(screenExtent), float(windowExtent)));
}

}  // namespace

// Makes the frames of `windows`, not shown yet, known to Qt where anybody
// tells them; returns whether they are known. On X11 each window is made on
// the X server and its frame asked for, once for each X window, and this
// waits for the window manager's answers, handling the events that come
// meanwhile except input. Qt's other platforms know a window's frame once it
// is made (a Wayland compositor places the windows itself: there the frame
// matters nothing).
bool WindowPlaces::learnFrames(std::initializer_list<QWidget*> windows) {
  if (!onX11()) {
    for (QWidget* window : windows) window->winId();
    return true;
  }
  if (!ewmh::framesTold()) return false;
  std::vector<WId> asked;
  for (QWidget* window : windows) {
    if (!told_.contains(window->winId())) asked.push_back(window->winId());
  }
  if (asked.empty()) return true;
  QEventLoop loop;
  FrameAnswers answers(asked, loop);
  qApp->installNativeEventFilter(&answers);
  for (const WId window : asked) {
    told_.insert(window);
    ewmh::requestFrameExtents(window);
  }
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  qApp->removeNativeEventFilter(&answers);
  return true;
}

QScreen* WindowPlaces::screen() const { return main_->screen(); }

void WindowPlaces::showAtStart(QWidget* score, const std::function<void()>& resize) {
  score_ = score;
  QScreen* primary = QGuiApplication::primaryScreen();
  main_->setScreen(primary);
  score->setScreen(primary);
  main_->adjustSize();
  const bool known = learnFrames({main_, score});
  if (resize) resize();
  const QRect screen = primary->geometry();
  const QSize mainOuter = main_->size().grownBy(frameOf(main_, known));
  const QSize scoreOuter = score->size().grownBy(frameOf(score, known));
  const QRect mainPlace(centred(screen.left(), screen.width(), mainOuter.width()),
                        centred(screen.top(), screen.height(), mainOuter.height()),
                        mainOuter.width(), mainOuter.height());
  // The score window against the main window's right edge, the tops level.
  const QRect scorePlace(QPoint(mainPlace.left() + mainPlace.width(), mainPlace.top()), scoreOuter);
  const PairShift shift = ShiftPairOntoScreen(areaOf(mainPlace), areaOf(scorePlace),
                                              areaOf(primary->availableGeometry()));
  standAt(score, scorePlace.topLeft() + pointOf(shift.second), known);
  standAt(main_, mainPlace.topLeft() + pointOf(shift.first), known);
  score->show();
  main_->show();
  main_->activateWindow();
}

void WindowPlaces::moveMainTo(QPoint place) {
  QScreen* on = screen();
  const QRect outer(on->geometry().topLeft() + place, main_->frameGeometry().size());
  const Area available = areaOf(on->availableGeometry());
  // The score window shown beside it stays in view: the main window goes
  // beside it rather than over it, and only where there is no such place on
  // the screen does the score window move as well.
  const PairShift shift =
      score_ && score_->isVisible()
          ? KeepBothInView(areaOf(outer), areaOf(score_->frameGeometry()), available)
          : PairShift{ShiftOntoScreen(areaOf(outer), available), {}};
  // Frame-inclusive moves: Qt knows both frames now.
  if (shift.second != Shift{}) score_->move(score_->pos() + pointOf(shift.second));
  main_->move(outer.topLeft() + pointOf(shift.first));
}

void WindowPlaces::placeCentred(QWidget* window) { placeNew(window, {}, true, true); }

void WindowPlaces::placeAt(QWidget* window, QPoint place) { placeNew(window, place, false, false); }

void WindowPlaces::placeAtLeftEdge(QWidget* window, int left) {
  placeNew(window, {left, 0}, false, true);
}

void WindowPlaces::placeNew(QWidget* window, QPoint place, bool centredAcross, bool centredDown) {
  QScreen* on = screen();
  window->setScreen(on);
  const bool known = learnFrames({window});
  const QRect screenArea = on->geometry();
  const QSize outer = window->size().grownBy(frameOf(window, known));
  const QPoint corner(centredAcross ? centred(screenArea.left(), screenArea.width(), outer.width())
                                    : screenArea.left() + place.x(),
                      centredDown ? centred(screenArea.top(), screenArea.height(), outer.height())
                                  : screenArea.top() + place.y());
  const Shift shift =
      ShiftOntoScreen(areaOf(QRect(corner, outer)), areaOf(on->availableGeometry()));
  standAt(window, corner + pointOf(shift), known);
}

}  // namespace sumbreeze::ui
