// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/twips.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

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

QFont declaredFont(const QString& family, qreal points, bool bold) {
  QFont font(family);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

void paintBackground(QWidget* widget, const QColor& background) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, background);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void paintText(QWidget* widget, const QColor& text) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Text, text);
  widget->setPalette(palette);
}

}  // namespace sumbreeze::ui
