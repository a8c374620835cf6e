// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fit.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include "options/layouts.h"
#include "ui/twips.h"

namespace sumbreeze::ui {
namespace {

// A usual window manager's frame, in device pixels, for a window before any
// window of the program is on the screen: a title bar of 36 (GNOME's and
// KDE's are 30 to 37 high, openbox's 20) and borders of 4. Window managers
// draw their frames in device pixels, whatever the program's scale.
constexpr QMargins kUsualFrame{4, 36, 4, 4};

// A window on the screen, with a frame Qt can tell: shown and exposed. (Qt
// reads the frame from the window manager once it has framed the window,
// before the window is exposed.)
bool onScreen(const QWidget* window) {
  const QWindow* handle = window ? window->windowHandle() : nullptr;
  return window && window->isVisible() && handle && handle->isExposed();
}

QMargins qtFrame(const QWidget* window) {
  const QRect outer = window->frameGeometry();
  const QRect inner = window->geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

// Whether a top-level widget is a window the window manager frames (not a
// menu or a tooltip).
bool framed(const QWidget* window) {
  const Qt::WindowType type = window->windowType();
  return type == Qt::Window || type == Qt::Dialog;
}

Border borderOf(const QWidget* window) {
  return window->minimumSize() == window->maximumSize() ? Border::Fixed : Border::Sizable;
}

// A menu bar's height in the desktop's menu font, kept on the bar before
// its font first shrinks.
const char* const kFullHeight = "sumbreezeFullHeight";

int fullHeight(const QMenuBar* bar) {
  const QVariant kept = bar->property(kFullHeight);
  return kept.isValid() ? kept.toInt() : bar->sizeHint().height();
}

WindowExtent extentOf(const FitWindow& window) {
  const QSize client = twipsSize(window.declaredClient.width(), window.declaredClient.height());
  WindowExtent extent{{client.width(), window.frame.left() + window.frame.right()},
                      {client.height(), window.frame.top() + window.frame.bottom()}};
  if (const QMenuBar* bar = window.menuBar) {
    // The bar's height is its text's and the style's margins around it. The
    // text is the desktop's menu font at the window's factor, its ascent and
    // descent each rounded to whole pixels apart from the client area.
    const int full = fullHeight(bar);
    const int text = QFontMetrics(QApplication::font(bar)).height();
    extent.down = {extent.down.scalable + text, extent.down.fixed + full - text, 2};
  }
  return extent;
}

Room roomOn(const QScreen* screen) {
  const QScreen* shown = screen ? screen : QGuiApplication::primaryScreen();
  const QRect area = shown ? shown->availableGeometry() : QRect(0, 0, 1024, 768);
  return {area.width(), area.height()};
}

}  // namespace

QMargins frameToReckon(Border border) {
  const auto windows = QApplication::topLevelWidgets();
  const QWidget* like = nullptr;
  for (const QWidget* other : windows) {
    if (!framed(other) || !onScreen(other)) continue;
    if (borderOf(other) == border) return qtFrame(other);
    like = other;
  }
  if (like) return qtFrame(like);
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
  return {qRound(kUsualFrame.left() / ratio), qRound(kUsualFrame.top() / ratio),
          qRound(kUsualFrame.right() / ratio), qRound(kUsualFrame.bottom() / ratio)};
}

QMargins frameToReckon(const QWidget* window) {
  if (onScreen(window)) return qtFrame(window);
  // Not shown yet, but its frame already told (asked of the window manager
  // before the window is placed).
  if (const QWindow* handle = window->windowHandle(); handle && handle->handle()) {
    const QMargins told = handle->frameMargins();
    if (!told.isNull()) return told;
  }
  return frameToReckon(borderOf(window));
}

FitWindow fitWindow(const QWidget* window, QSize declaredClient) {
  const auto* main = qobject_cast<const QMainWindow*>(window);
  return {declaredClient, main ? main->menuBar() : nullptr, frameToReckon(window)};
}

double factorFor(const FitWindow& window, const QScreen* screen) {
  return FitFactor(extentOf(window), roomOn(screen));
}

double factorFor(const FitWindow& main, const FitWindow& score, const QScreen* screen) {
  return FitFactorSideBySide(extentOf(main), extentOf(score), roomOn(screen));
}

void keepWithin(QWidget* window, const QScreen* screen) {
  const QMargins frame = frameToReckon(window);
  const Room room = roomOn(screen);
  const QSize within = window->size()
                           .boundedTo({room.across - frame.left() - frame.right(),
                                       room.down - frame.top() - frame.bottom()})
                           .expandedTo(window->minimumSizeHint());
  if (within != window->size()) window->resize(within);
}

QFont scaledFont(QFont font, double factor) {
  if (font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * factor);
  } else if (font.pixelSize() > 0) {
    font.setPixelSize(qMax(1, qRound(font.pixelSize() * factor)));
  }
  return font;
}

void scaleMenuBar(QMenuBar* bar, double factor, int width) {
  if (factor == 1.0) {
    // The desktop's own menu font again, as the bar had it from the start.
    if (bar->testAttribute(Qt::WA_SetFont)) bar->setFont(QFont());
    return;
  }
  if (!bar->property(kFullHeight).isValid()) {
    bar->setProperty(kFullHeight, bar->sizeHint().height());
  }
  QFont font = scaledFont(QApplication::font(bar), factor);
  bar->setFont(font);
  // Five per cent smaller a step, a few steps at most.
  for (int step = 0; step < 8 && bar->sizeHint().width() > width; ++step) {
    font = scaledFont(font, 0.95);
    bar->setFont(font);
  }
}

}  // namespace sumbreeze::ui
