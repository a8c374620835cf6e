// SPDX-License-Identifier: GPL-3.0-or-later
// The number dialogs' shared checks (dialog_checks.h), compiled once for every test program.
#include "dialog_checks.h"

namespace sumbreeze::test {

// Walks the focus chain once round, from the window back to itself. Only widgets whose focus
// policy includes Tab are kept, so labels drop out.
QList<QWidget*> tabOrder(QWidget* window) {
  QList<QWidget*> order;
  for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
    if (w->focusPolicy() & Qt::TabFocus) order << w;
  }
  return order;
}

// Size, minimum and maximum all equal to client leave the user no way to resize. client must
// already be in pixels.
void verifyFixedBorder(QWidget* dialog, QSize client) {
  QCOMPARE(dialog->size(), client);
  QCOMPARE(dialog->minimumSize(), client);
  QCOMPARE(dialog->maximumSize(), client);
  const Qt::WindowFlags flags = dialog->windowFlags();
  QVERIFY(flags & Qt::WindowCloseButtonHint);
  QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
  QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  QVERIFY(dialog->isModal());
}

// Grab positions are scaled by the image's device pixel ratio, so the check holds on high-dpi
// grabs. Each label's inner bottom-right pixel must show the window colour, not a label
// background.
void verifyWindowColour(QDialog* dialog, const QColor& colour) {
  const QImage picture = dialog->grab().toImage();
  const qreal ratio = picture.devicePixelRatio();
  auto drawn = [&](QPoint at) { return picture.pixelColor((QPointF(at) * ratio).toPoint()); };
  QCOMPARE(drawn({2, 2}), colour);
  for (QLabel* label : dialog->findChildren<QLabel*>()) {
    QCOMPARE(drawn(label->geometry().bottomRight() - QPoint(1, 1)), colour);
  }
}

void verifyFont(QWidget* widget, qreal points, bool bold) {
  QCOMPARE(widget->font().family(), QStringLiteral("MS Sans Serif"));
  QCOMPARE(widget->font().pointSizeF(), points);
  QCOMPARE(widget->font().bold(), bold);
}

// The dialog itself is pressed last, after its controls in tab order. After every key it must stay
// open, and its result must still be Rejected, so no key accepted it.
void verifyEnterAndEscapeDoNothing(QDialog* dialog) {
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
