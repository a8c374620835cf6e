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
inline QList<QWidget*> tabOrder(QWidget* window) {
  QList<QWidget*> order;
  for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
    if (w->focusPolicy() & Qt::TabFocus) order << w;
  }
  return order;
}

// A fixed dialog: a title bar with a close box only, and no resizing.
inline void verifyFixedBorder(QWidget* dialog, QSize client) {
  QCOMPARE(dialog->size(), client);
  QCOMPARE(dialog->minimumSize(), client);
  QCOMPARE(dialog->maximumSize(), client);
  const Qt::WindowFlags flags = dialog->windowFlags();
  QVERIFY(flags & Qt::WindowCloseButtonHint);
  QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
  QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  QVERIFY(dialog->isModal());
}

// The window's colour as drawn: beside the controls, and under every label,
// which shows on it as if opaque in it.
inline void verifyWindowColour(QDialog* dialog, const QColor& colour) {
  const QImage picture = dialog->grab().toImage();
  const qreal ratio = picture.devicePixelRatio();
  auto drawn = [&](QPoint at) { return picture.pixelColor((QPointF(at) * ratio).toPoint()); };
  QCOMPARE(drawn({2, 2}), colour);
  for (QLabel* label : dialog->findChildren<QLabel*>()) {
    QCOMPARE(drawn(label->geometry().bottomRight() - QPoint(1, 1)), colour);
  }
}

inline void verifyFont(QWidget* widget, qreal points, bool bold) {
  QCOMPARE(widget->font().family(), QStringLiteral("MS Sans Serif"));
  QCOMPARE(widget->font().pointSizeF(), points);
  QCOMPARE(widget->font().bold(), bold);
}

// Enter and Escape, on the dialog and on each of its controls, leave the
// dialog open; so does Enter on its OK button.
inline void verifyEnterAndEscapeDoNothing(QDialog* dialog) {
  QList<QWidget*> targets = tabOrder(dialog);
  targets << dialog;
  for (QWidget* target : targets) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
      QTest::keyClick(target, key);
      QVERIFY2(dialog->isVisible(), qPrintable(target->objectName()));
    }
  }
  QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

}  // namespace sumbreeze::test
