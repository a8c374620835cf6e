// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fitted_label.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPair>
#include <algorithm>
#include <cmath>

namespace sumbreeze::ui {
namespace {

// What the text takes in a font: its advance across, the font's ascent, and
// how far the ink reaches below the baseline.
struct Measure {
  qreal advance;
  qreal ascent;
  qreal inkBottom;
};

Measure measureOf(const QString& text, const QFont& font) {
  // Measuring the ink reads the glyphs' outlines, which is slow at these
  // sizes; a label asks again for the same text and font at every move and
  // resize, so the answers are kept (a few hundred at most: the counts and
  // the clock bring new texts all the time).
  static QHash<QPair<QString, QString>, Measure> known;
  if (known.size() > 256) known.clear();
  const QPair<QString, QString> key(font.key(), text);
  if (const auto found = known.constFind(key); found != known.constEnd()) return *found;
  const QFontMetricsF metrics(font);
  const Measure measure{metrics.horizontalAdvance(text), metrics.ascent(),
                        metrics.tightBoundingRect(text).bottom()};
  known.insert(key, measure);
  return measure;
}

// The room the text takes in `font`, as the label lays it out from the top:
// its advance across, and down to the bottom of its ink, with a pixel more
// (the line is drawn on whole pixels).
QSizeF roomOf(const QString& text, const QFont& font) {
  const Measure measure = measureOf(text, font);
  return {measure.advance, std::ceil(measure.ascent + measure.inkBottom) + 1};
}

bool fits(QSizeF size, QSizeF room) {
  return size.width() <= room.width() && size.height() <= room.height();
}

// The declared font, or the largest quarter-point size below it in which
// the text fits `room`, across and down.
QFont fittingFont(const QFont& declared, const QString& text, QSizeF room) {
  QFont font = declared;
  QSizeF size = roomOf(text, font);
  while (!fits(size, room) && font.pointSizeF() > 1) {
    const qreal ratio =
        std::min({room.width() / size.width(), room.height() / size.height(), 0.99});
    const qreal scaled = font.pointSizeF() * std::max(ratio, 0.0);
    font.setPointSizeF(std::max(1.0, std::floor(scaled * 4) / 4));
    size = roomOf(text, font);
  }
  // Scaled down in steps, the size may have come out a step too small where
  // the height does not scale evenly: the next quarter points up while they
  // still fit.
  while (font.pointSizeF() < declared.pointSizeF()) {
    QFont larger = font;
    larger.setPointSizeF(font.pointSizeF() + 0.25);
    if (!fits(roomOf(text, larger), room)) break;
    font = larger;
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

void FittedLabel::holdFitting(bool held) {
  if (held == held_) return;
  held_ = held;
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
  if (held_) return;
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
    const QSize room = whole.size().shrunkBy(margins);
    fitting = fittingFont(declared_, text(), room);
    // Drawn smaller, the text stands on the declared size's line, beside
    // the texts around it (the clock's colon and seconds), not above it;
    // but its ink stays inside the label, raised where a tall face would
    // reach below it.
    if (alignment() & Qt::AlignTop) {
      const Measure measure = measureOf(text(), fitting);
      // The baselines that keep the line's top inside the label, and the
      // ink's bottom a pixel clear of the label's bottom.
      const qreal highest = measure.ascent;
      const qreal lowest = room.height() - std::ceil(measure.inkBottom) - 1;
      const qreal declared = QFontMetricsF(declared_).ascent();
      const qreal baseline = std::clamp(declared, highest, std::max(highest, lowest));
      margins.setTop(margins.top() +
                     (baseline == declared
                          ? qRound(declared - measure.ascent)
                          : std::max(0, int(std::floor(baseline - measure.ascent)))));
    }
  }
  // Set once, and only when they change: each change comes back here.
  if (fitting != font()) setFont(fitting);
  if (margins != contentsMargins()) setContentsMargins(margins);
}

}  // namespace sumbreeze::ui
