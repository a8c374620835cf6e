// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program's windows stand: the one owner of every place it gives a
// window. Every place is reckoned on the screen the main window stands on
// (the primary screen at the start), by the windows' outer frames and their
// sizes as they are now, and every window is kept wholly on that screen's
// available area where it fits there, and the main window never stands over
// the score window. A window is placed once, before it is first shown, and
// appears where it stays; later only the layout commands move the main
// window, and the score window only where a layout command finds no place
// for the main window beside it.
//
// The frame of a window not shown yet is what the window manager tells when
// asked (an X window manager that supports the freedesktop request), or what
// Qt knows at once (Qt's offscreen platform). Where nobody tells it (no window
// manager, weston's X window manager), a window is placed by Qt's
// frame-inclusive move, its outer size taken as its own: its frame's corner
// stands at the place and the centring is off by the frame. A window manager
// that does not answer within kFrameWait is taken for one that does not tell
// frames, until it answers or another takes its place.
#pragma once

#include <QPoint>
#include <QSet>
#include <QWindow>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QEventLoop;
class QScreen;
class QWidget;

namespace sumbreeze::ui {

class WindowPlaces {
 public:
  explicit WindowPlaces(QWidget* main);
  ~WindowPlaces();
  WindowPlaces(const WindowPlaces&) = delete;
  WindowPlaces& operator=(const WindowPlaces&) = delete;

  // The longest wait for a window manager's answer: the window managers
  // tried answer within a tenth of a second, and nobody notices this much.
  static constexpr std::chrono::milliseconds kFrameWait{300};

  // The start-up: the main window centred on the primary screen, the score
  // window against its right edge with the tops level (where the pair fits
  // on the available area but not so, it moves as one). Then the score
  // window is shown, and the main window after it, so that the main window
  // is the one on top and active (a Wayland compositor activates the window
  // shown last, and places both itself). `resize`, when given, runs once
  // the frames are known and before the places are reckoned: it may make the
  // windows another size (smaller, to fit the screen).
  // Where the program ends during the wait for the frames, nothing is shown.
  void showAtStart(QWidget* score, const std::function<void()>& resize = {});

  // A layout command: the main window, shown and at its new size, moved to
  // `place`, in pixels from the screen's top-left corner, or as near to it
  // as keeps it on the screen and off the score window. Only where the
  // screen has no such place beside the score window does the score window
  // move too, to the nearest place where the two show whole (a small screen
  // at a large scale): a score window under the drill window would hide the
  // counts, and be clicked and then hide the problem.
  void moveMainTo(QPoint place);

  // A window made afresh, placed before it is first shown: centred on the
  // screen; at `place` from the screen's top-left corner; or `left` pixels
  // from the screen's left edge, centred vertically.
  void placeCentred(QWidget* window);
  void placeAt(QWidget* window, QPoint place);
  // With `waitForFrame` false, the frame is asked for but not waited for: a
  // window made hidden, to be placed again as it is first shown, by when
  // the frame is known.
  void placeAtLeftEdge(QWidget* window, int left, bool waitForFrame = true);

  // The program ends: a wait for the window manager ends at once, and none
  // starts again.
  void endWaits();

 private:
  QScreen* screen() const;
  class FrameAnswers;

  bool learnFrames(std::initializer_list<QWidget*> windows, bool wait = true);
  // Asks the window manager running now for the frames of `windows` not told
  // yet, and returns those; `manager` is set to the window manager (0 where
  // none tells frames, and then nothing is asked).
  std::vector<WId> askFrames(std::initializer_list<QWidget*> windows, WId& manager);
  void frameTold(WId window);
  bool allTold(const std::vector<WId>& windows) const;
  void placeNew(QWidget* window, QPoint place, bool centredAcross, bool centredDown,
                bool waitForFrame = true);

  QWidget* main_;
  // The score window, once shown at start.
  QWidget* score_ = nullptr;
  // The X windows whose frames the window manager has been asked for.
  // The X windows whose frames the window manager `toldBy_` has told.
  QSet<WId> told_;
  WId toldBy_ = 0;
  // The X windows whose frames were asked for and not told yet.
  QSet<WId> asked_;
  // The window manager that let a wait run out, until it answers.
  WId silent_ = 0;
  // The wait running now, and the windows it waits for.
  QEventLoop* wait_ = nullptr;
  std::vector<WId> waitedFor_;
  std::unique_ptr<FrameAnswers> answers_;
  bool ended_ = false;
};

}  // namespace sumbreeze::ui
