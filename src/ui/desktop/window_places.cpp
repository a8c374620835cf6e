// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/window_places.h"

#include <QAbstractNativeEventFilter>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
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

// Notes each frame the window manager tells (it sets the window's
// _NET_FRAME_EXTENTS, which Qt then reads), and ends the wait once every
// window waited for has its frame.
class WindowPlaces::FrameAnswers : public QAbstractNativeEventFilter {
 public:
  explicit FrameAnswers(WindowPlaces& places) : places_(places) {}

  bool nativeEventFilter(const QByteArray&, void* event, qintptr*) override {
    if (const WId told = ewmh::frameExtentsSetOn(event)) places_.frameTold(told);
    return false;  // Qt reads the frame from the same event
  }

 private:
  WindowPlaces& places_;
};

WindowPlaces::WindowPlaces(QWidget* main) : main_(main) {}

WindowPlaces::~WindowPlaces() {
  if (answers_) qApp->removeNativeEventFilter(answers_.get());
}

void WindowPlaces::frameTold(WId window) {
  told_.insert(window);
  // A window manager that answers late answers after all: it is waited for
  // again. (The frame it tells as it maps a window is no answer.)
  const QWidget* widget = QWidget::find(window);
  if (asked_.remove(window) && widget && !widget->isVisible()) silent_ = 0;
  if (wait_ && allTold(waitedFor_)) wait_->quit();
}

void WindowPlaces::endWaits() {
  ended_ = true;
  if (wait_) wait_->quit();
}

std::vector<WId> WindowPlaces::askFrames(std::initializer_list<QWidget*> windows, WId& manager) {
  manager = ewmh::frameTellingWindowManager();
  if (!manager) return {};
  if (manager != toldBy_) {
    // Frames told by a window manager that has gone are drawn no more.
    told_.clear();
    toldBy_ = manager;
  }
  std::vector<WId> missing;
  for (QWidget* window : windows) {
    if (!told_.contains(window->winId())) missing.push_back(window->winId());
  }
  if (!missing.empty() && !answers_) {
    answers_ = std::make_unique<FrameAnswers>(*this);
    qApp->installNativeEventFilter(answers_.get());
  }
  for (const WId window : missing) {
    asked_.insert(window);
    ewmh::requestFrameExtents(window);
  }
  return missing;
}

// Makes the frames of `windows`, not shown yet, known to Qt where anybody
// tells them; returns whether they are known. On X11 each window is made on
// the X server and its frame asked for, and (with `wait`) this waits for the window
// manager's answers, handling the events that come meanwhile except input
// (handled right after, in its order), until every frame is told, or for
// kFrameWait at most. A window manager that lets that time pass is not
// waited for again until it answers or another takes its place: windows are
// then placed as where nobody tells frames. Qt's other platforms know a
// window's frame once it is made (a Wayland compositor places the windows
// itself: there the frame matters nothing).
bool WindowPlaces::learnFrames(std::initializer_list<QWidget*> windows, bool wait) {
  if (!onX11()) {
    for (QWidget* window : windows) window->winId();
    return true;
  }
  if (ended_) return false;
  WId manager = 0;
  const std::vector<WId> missing = askFrames(windows, manager);
  if (!manager) return false;
  if (missing.empty()) return true;
  if (!wait || manager == silent_) return false;
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
  deadline.start(kFrameWait);
  waitedFor_ = missing;
  wait_ = &loop;
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  wait_ = nullptr;
  // The input held back meanwhile, in its order, before the window is
  // shown: keys typed into the drill window reach it (not a dialog about to
  // open over it), and a Quit ends the program.
  if (!ended_) QCoreApplication::processEvents();
  if (ended_) return false;
  const bool known = allTold(missing);
  if (!known) silent_ = manager;
  return known;
}

bool WindowPlaces::allTold(const std::vector<WId>& windows) const {
  return std::ranges::all_of(windows, [this](WId window) { return told_.contains(window); });
}

QScreen* WindowPlaces::screen() const { return main_->screen(); }

void WindowPlaces::showAtStart(QWidget* score, const std::function<void()>& resize) {
  score_ = score;
  QScreen* primary = QGuiApplication::primaryScreen();
  main_->setScreen(primary);
  score->setScreen(primary);
  main_->adjustSize();
  const bool known = learnFrames({main_, score});
  if (ended_) return;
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

void WindowPlaces::placeAtLeftEdge(QWidget* window, int left, bool waitForFrame) {
  placeNew(window, {left, 0}, false, true, waitForFrame);
}

void WindowPlaces::placeNew(QWidget* window, QPoint place, bool centredAcross, bool centredDown,
                            bool waitForFrame) {
  QScreen* on = screen();
  window->setScreen(on);
  const bool known = learnFrames({window}, waitForFrame);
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
