// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fitted_label.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace sumbreeze::ui {
namespace {

// The width the text takes in `font`, as the label lays it out.
qreal widthOf(const QString& text, const QFont& font) {
  return QFontMetricsF(font).horizontalAdvance(text);
}

// The declared font, or the largest quarter-point size below it in which
// the text fits `room`.
QFont fittingFont(const QFont& declared, const QString& text, qreal room) {
  QFont font = declared;
  qreal width = widthOf(text, font);
  while (width > room && font.pointSizeF() > 1) {
    const qreal scaled = font.pointSizeF() * std::min(room / width, 0.99);
    font.setPointSizeF(std::max(1.0, std::floor(scaled * 4) / 4));
    width = widthOf(text, font);
  }
  return font;
}

}  // namespace

FittedLabel::FittedLabel(const QFont& declared, QWidget* parent)
    : QLabel(parent), declared_(declared) {
  setFont(declared);
}

void FittedLabel::showText(const QString& text) {
  if (text == this->text()) return;
  setText(text);
  fit();
}

void FittedLabel::setDeclaredFont(const QFont& declared) {
  if (declared == declared_) return;
  declared_ = declared;
  fit();
}

void FittedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  fit();
}

void FittedLabel::moveEvent(QMoveEvent* event) {
  QLabel::moveEvent(event);
  fit();
}

void FittedLabel::fit() {
  // The first number of the vertical layout reaches 3 pixels beyond the
  // client area's right edge: its digits end where the area does. (The
  // equals sign waits wholly outside until the equation layout.)
  const QRect whole = geometry();
  const QRect shown = whole.intersected(parentWidget()->rect());
  QMargins margins;
  if (!shown.isEmpty()) {
    margins = {shown.left() - whole.left(), shown.top() - whole.top(),
               whole.right() - shown.right(), whole.bottom() - shown.bottom()};
  }
  QFont fitting = declared_;
  if (!text().isEmpty()) {
    fitting = fittingFont(declared_, text(), whole.width() - margins.left() - margins.right());
    // Drawn smaller, the text stands on the declared size's line, beside
    // the texts around it (the clock's colon and seconds), not above it.
    if (alignment() & Qt::AlignTop) {
      margins.setTop(margins.top() +
                     qRound(QFontMetricsF(declared_).ascent() - QFontMetricsF(fitting).ascent()));
    }
  }
  // Set once, and only when they change: each change comes back here.
  if (fitting != font()) setFont(fitting);
  if (margins != contentsMargins()) setContentsMargins(margins);
}

}  // namespace sumbreeze::ui
