// SPDX-License-Identifier: GPL-3.0-or-later
// Checks that the three number dialogs share: their border, their fonts,
// their tab order, and the keys that must not press OK.
#pragma once

#include <QDialog>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QTest>
#include <QWidget>

namespace sumbreeze::test {

// The widgets that Tab visits, in order, starting after `window`.
QList<QWidget*> tabOrder(QWidget* window);

// A fixed dialog: a title bar with a close box only, and no resizing.
void verifyFixedBorder(QWidget* dialog, QSize client);

// The window's colour as drawn: beside the controls, and under every label,
// which shows on it as if opaque in it.
void verifyWindowColour(QDialog* dialog, const QColor& colour);

void verifyFont(QWidget* widget, qreal points, bool bold);

// Enter and Escape, on the dialog and on each of its controls, leave the
// dialog open; so does Enter on its OK button.
void verifyEnterAndEscapeDoNothing(QDialog* dialog);

}  // namespace sumbreeze::test
