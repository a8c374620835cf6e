// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/style.h"

#include <QPalette>
#include <QWidget>

#include "ui/desktop/font_configuration.h"

namespace sumbreeze::ui {
namespace {

const QString kSerif = QStringLiteral("Times New Roman");
const QString kSansSerif = QStringLiteral("MS Sans Serif");

QFont declaredFont(const QString& family, qreal points, bool bold) {
  QFont font(family);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// The sans serif is asked for by an old bitmap face's name; the nearest face
// a Debian system has is the Arial-metric one, which stands in for it unless
// the font configuration names a face for it (or the user's own rules change
// what it gets, as a rule for sans-serif does).
void installFontSubstitutes() {
  if (fontConfigurationNamesFace(kSansSerif.toUtf8().constData())) return;
  QFont::insertSubstitution(kSansSerif, QStringLiteral("Liberation Sans"));
}

}  // namespace

QFont serifFont(qreal points, bool bold) { return declaredFont(kSerif, points, bold); }

QFont sansSerifFont(qreal points, bool bold) {
  // The stand-in is chosen when the face is first asked for: the dialogs and
  // the output window are made after the drill window's first frame, which
  // does not wait for fontconfig's answer.
  static const bool substituted = [] {
    installFontSubstitutes();
    return true;
  }();
  Q_UNUSED(substituted);
  return declaredFont(kSansSerif, points, bold);
}

void paintBackground(QWidget* widget, const QColor& background, const QColor& text) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, background);
  palette.setColor(QPalette::WindowText, text);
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
