// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's icon as PNG files in the sizes of the hicolor icon
// theme, for installing: make_icons <folder> writes <folder>/<N>x<N>.png.
#include <QDir>
#include <cstdio>

#include "ui/icons.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) return 1;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString file = folder.filePath(QStringLiteral("%1x%1.png").arg(size));
    if (!sumbreeze::ui::drawIcon(sumbreeze::ui::IconKind::Main, size).save(file)) return 1;
  }
  return 0;
}
