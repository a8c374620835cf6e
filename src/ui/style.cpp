// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/style.h"

#include <QPalette>
#include <QWidget>

#include "ui/font_configuration.h"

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

}  // namespace

QFont serifFont(qreal points, bool bold) { return declaredFont(kSerif, points, bold); }

QFont sansSerifFont(qreal points, bool bold) { return declaredFont(kSansSerif, points, bold); }

void installFontSubstitutes() {
  if (fontConfigurationNamesFace(kSansSerif.toUtf8().constData())) return;
  QFont::insertSubstitution(kSansSerif, QStringLiteral("Liberation Sans"));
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
