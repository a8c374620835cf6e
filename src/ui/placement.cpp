// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <functional>

#include "options/layouts.h"
#include "ui/twips.h"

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

// Moves a window's outer top-left corner to `place`, then onto the screen.
void moveOnScreen(QWidget* window, QPoint place) {
  window->move(place);
  const Shift shift = ShiftOntoScreen(areaOf(window->frameGeometry()), areaOf(availableGeometry()));
  window->move(window->pos() + pointOf(shift));
}

// Runs `place` once more when the window manager has put its frame around
// `window`: a place reckoned by the outer size then counts the real frame.
class PlaceWhenFramed : public QObject {
 public:
  PlaceWhenFramed(QWidget* window, std::function<void()> place)
      : QObject(window), window_(window), place_(std::move(place)) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const auto type = event->type();
    if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) &&
        window_->frameGeometry().size() != window_->size()) {
      window_->removeEventFilter(this);
      place_();
      deleteLater();
    }
    return false;
  }

 private:
  QWidget* window_;
  std::function<void()> place_;
};

void placeNowAndWhenFramed(QWidget* window, const std::function<void()>& place) {
  place();
  new PlaceWhenFramed(window, place);
}

}  // namespace

void placeAtStart(QWidget* main, QWidget* score) {
  auto place = [main, score] {
    main->adjustSize();
    main->move(centredOnScreen(main->frameGeometry().size()));
    // The score window stands against the main window's right edge, tops level.
    const QRect frame = main->frameGeometry();
    score->move(frame.left() + frame.width(), frame.top());
    const PairShift shift = ShiftPairOntoScreen(
        areaOf(main->frameGeometry()), areaOf(score->frameGeometry()), areaOf(availableGeometry()));
    main->move(main->pos() + pointOf(shift.first));
    score->move(score->pos() + pointOf(shift.second));
  };
  placeNowAndWhenFramed(main, place);
}

void placeInLayout(QWidget* main, const LayoutGeometry& geometry) {
  main->adjustSize();
  moveOnScreen(main, screenGeometry().topLeft() +
                         twipsPoint(geometry.window.left, geometry.window.top));
}

void placeCentred(QWidget* window) {
  placeNowAndWhenFramed(
      window, [window] { moveOnScreen(window, centredOnScreen(window->frameGeometry().size())); });
}

void placeAtLeftEdge(QWidget* window) {
  placeNowAndWhenFramed(window, [window] {
    const QRect screen = screenGeometry();
    const int top = qRound(CentredStart(screen.height(), window->frameGeometry().height()));
    moveOnScreen(window, screen.topLeft() + QPoint(twips(10), top));
  });
}

void placeAt(QWidget* window, QPoint twipsPlace) {
  placeNowAndWhenFramed(window, [window, twipsPlace] {
    moveOnScreen(window,
                 screenGeometry().topLeft() + twipsPoint(twipsPlace.x(), twipsPlace.y()));
  });
}

}  // namespace sumbreeze::ui
