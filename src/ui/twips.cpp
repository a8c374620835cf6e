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

int twips(int value) { return qRound(value * logicalDpi() / 1440.0); }

QPoint twipsPoint(int left, int top) { return {twips(left), twips(top)}; }

QSize twipsSize(int width, int height) { return {twips(width), twips(height)}; }

QRect twipsRect(int left, int top, int width, int height) {
  return {twipsPoint(left, top), twipsSize(width, height)};
}

int screenPixels(int value) { return qRound(value * logicalDpi() / 96.0); }

}  // namespace sumbreeze::ui
