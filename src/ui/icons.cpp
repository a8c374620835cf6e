// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/icons.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <cstddef>
#include <map>

// The launcher's picture as PNG data at each size, smallest first, generated
// at build time.
namespace sumbreeze::ui::launcher_icon {
extern const std::size_t kPngCount;
extern const int kPngSizes[];
extern const unsigned char* const kPngData[];
extern const std::size_t kPngBytes[];
}  // namespace sumbreeze::ui::launcher_icon

namespace sumbreeze::ui {
namespace {

// Colours of the sixteen-colour palette.
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kLime(0, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kCyan(0, 255, 255);
const QColor kTeal(0, 128, 128);

// The drill window: the launcher's picture, decoded from the PNG data of
// `size`, or else of the smallest size above it (the largest where there is
// none), and scaled. Qt Gui reads PNG itself; with the format fixed and no
// guessing from the content, the reader asks no image plugin, so none is
// loaded for it.
QImage launcherPicture(int size) {
  using namespace launcher_icon;
  std::size_t chosen = 0;
  while (chosen + 1 < kPngCount && kPngSizes[chosen] < size) ++chosen;
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(kPngData[chosen]),
                                            qsizetype(kPngBytes[chosen]));
  QBuffer buffer(&data);
  QImageReader reader(&buffer, "png");
  reader.setAutoDetectImageFormat(false);
  QImage picture = reader.read().convertToFormat(QImage::Format_ARGB32);
  if (picture.width() == size) return picture;
  return picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
  if (kind == IconKind::Main) return launcherPicture(size);
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  if (kind == IconKind::Score) {
    paintScore(painter, size);
  } else {
    paintTimeLimit(painter, size);
  }
  return image;
}

QIcon iconOf(IconKind kind) {
  // Drawn once and shared: a window made afresh gets the same pictures, which
  // the style's picture cache then finds again instead of keeping a new copy
  // each time. Never destroyed, so no picture outlives the application.
  static auto* const icons = new std::map<IconKind, QIcon>;
  QIcon& icon = (*icons)[kind];
  if (icon.isNull()) {
    for (int size : {16, 32}) icon.addPixmap(QPixmap::fromImage(drawIcon(kind, size)));
  }
  return icon;
}

QIcon launcherIcon() {
  static auto* const icon = new QIcon;
  if (icon->isNull()) {
    for (std::size_t i = 0; i < launcher_icon::kPngCount; ++i) {
      const int size = launcher_icon::kPngSizes[i];
      icon->addPixmap(QPixmap::fromImage(drawIcon(IconKind::Main, size)));
    }
  }
  return *icon;
}

}  // namespace sumbreeze::ui
