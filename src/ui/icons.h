// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' own icons, drawn in code in the sixteen standard colours.
#pragma once

#include <QIcon>
#include <QImage>

namespace sumbreeze::ui {

enum class IconKind { Main, Score, TimeLimit };

// One picture of the icon at `size` pixels square.
QImage drawIcon(IconKind kind, int size);

// The icon with its 32 x 32 and 16 x 16 pictures.
QIcon iconOf(IconKind kind);

}  // namespace sumbreeze::ui
