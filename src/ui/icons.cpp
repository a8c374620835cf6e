// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/icons.h"

#include <QPainter>
#include <QPainterPath>

namespace sumbreeze::ui {
namespace {

// Colours of the sixteen-colour palette.
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kNavy(0, 0, 128);
const QColor kYellow(255, 255, 0);
const QColor kLime(0, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kCyan(0, 255, 255);
const QColor kTeal(0, 128, 128);

// The drill window: a plus sign over an answer line, on navy.
void paintMain(QPainter& p, qreal s) {
  p.fillRect(QRectF(0, 0, s, s), kNavy);
  const qreal bar = s * 0.16;
  p.fillRect(QRectF(s * 0.42, s * 0.12, bar, s * 0.56), kYellow);
  p.fillRect(QRectF(s * 0.22, s * 0.32, s * 0.56, bar), kYellow);
  p.fillRect(QRectF(s * 0.12, s * 0.80, s * 0.76, s * 0.09), kWhite);
}

// The score window: a green and a red panel on black.
void paintScore(QPainter& p, qreal s) {
  p.fillRect(QRectF(0, 0, s, s), kBlack);
  p.fillRect(QRectF(s * 0.06, s * 0.12, s * 0.41, s * 0.76), kLime);
  p.fillRect(QRectF(s * 0.53, s * 0.12, s * 0.41, s * 0.76), kRed);
}

// The time-limit dialog: a clock face on cyan.
void paintTimeLimit(QPainter& p, qreal s) {
  p.fillRect(QRectF(0, 0, s, s), kCyan);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(kBlack, qMax<qreal>(1, s / 16)));
  p.setBrush(kWhite);
  p.drawEllipse(QRectF(s * 0.1, s * 0.1, s * 0.8, s * 0.8));
  p.setPen(QPen(kTeal, qMax<qreal>(1, s / 12)));
  const QPointF centre(s / 2, s / 2);
  p.drawLine(centre, QPointF(s / 2, s * 0.22));
  p.drawLine(centre, QPointF(s * 0.72, s / 2));
}

}  // namespace

QImage drawIcon(IconKind kind, int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  switch (kind) {
    case IconKind::Main: paintMain(painter, size); break;
    case IconKind::Score: paintScore(painter, size); break;
    case IconKind::TimeLimit: paintTimeLimit(painter, size); break;
  }
  return image;
}

QIcon iconOf(IconKind kind) {
  QIcon icon;
  for (int size : {16, 32}) icon.addPixmap(QPixmap::fromImage(drawIcon(kind, size)));
  return icon;
}

}  // namespace sumbreeze::ui
