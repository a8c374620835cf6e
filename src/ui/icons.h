// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' own icons. The main window shows the launcher's picture: the
// build renders data/org.sumbreeze.Sumbreeze.svg at 16, 32, 48, 64 and 128
// pixels and compiles the PNG data in (tools/embed_icon.cmake), so docks and
// task switchers show the same picture beside the launcher. The score window and the time-limit
// dialog have pictures of their own, drawn in code in the sixteen standard colours.
#pragma once

#include <QIcon>
#include <QImage>

namespace sumbreeze::ui {

enum class IconKind { Main, Score, TimeLimit };

// One picture of the icon at `size` pixels square. The main window's icon is
// exact at 16, 32, 48, 64 and 128 pixels, and scaled from the next size up
// otherwise.
QImage drawIcon(IconKind kind, int size);

// The icon with its 32 x 32 and 16 x 16 pictures: what a window shows from
// its first frame.
QIcon iconOf(IconKind kind);

// The main window's icon with every picture compiled in, 16 to 128 pixels,
// for the task switchers' larger sizes. Decoding the three larger pictures
// costs more than the rest of the icon, so the main window gets them once its
// first frame is on the screen.
QIcon launcherIcon();

}  // namespace sumbreeze::ui
