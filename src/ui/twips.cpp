// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace sumbreeze::ui {
namespace {

qreal logicalDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchY() : 96.0;
}

}  // namespace

int twips(int value) { return Scaled(1).twips(value); }

QPoint twipsPoint(int left, int top) { return Scaled(1).point(left, top); }

QSize twipsSize(int width, int height) { return Scaled(1).size(width, height); }

QRect twipsRect(int left, int top, int width, int height) {
  return Scaled(1).rect(left, top, width, height);
}

int screenPixels(int value) { return Scaled(1).screenPixels(value); }

// Each length is rounded on its own, as at the declared size: a control's
// place and size, not its right edge. (At factor 1 the products are exact.)
int Scaled::twips(int value) const { return qRound(value * factor_ * logicalDpi() / 1440.0); }

QPoint Scaled::point(int left, int top) const { return {twips(left), twips(top)}; }

QSize Scaled::size(int width, int height) const { return {twips(width), twips(height)}; }

QRect Scaled::rect(int left, int top, int width, int height) const {
  return {point(left, top), size(width, height)};
}

int Scaled::screenPixels(int value) const { return qRound(value * factor_ * logicalDpi() / 96.0); }

}  // namespace sumbreeze::ui
