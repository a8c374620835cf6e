// SPDX-License-Identifier: GPL-3.0-or-later
// The frame an X window manager draws, reckoned from where it put a window
// against where the window asked to stand, where it does not publish it.
#include "ui/window_frame.h"

#include <QTest>

using namespace sumbreeze::ui;

Q_DECLARE_METATYPE(sumbreeze::ui::X11Standing)
Q_DECLARE_METATYPE(std::optional<QMargins>)

namespace QTest {
// A frame in a failure: its left, top, right and bottom.
template <>
char* toString(const std::optional<QMargins>& frame) {
  if (!frame) return qstrdup("no frame");
  return qstrdup(QByteArray::number(frame->left()) + ", " + QByteArray::number(frame->top()) +
                 ", " + QByteArray::number(frame->right()) + ", " +
                 QByteArray::number(frame->bottom()));
}
}  // namespace QTest

class WindowFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void frameFromStanding_data() {
    QTest::addColumn<QPoint>("asked");
    QTest::addColumn<X11Standing>("seen");
    QTest::addColumn<std::optional<QMargins>>("frame");
    const QSize client(300, 200);
    // weston: a 6-pixel border, a 27-pixel title, and a frame window 32
    // pixels wider on every side for the shadow.
    QTest::newRow("weston") << QPoint(100, 100)
                            << X11Standing{{QPoint(106, 127), client}, QRect(68, 68, 376, 297)}
                            << std::optional(QMargins(6, 27, 6, 6));
    QTest::newRow("weston, at the screen's corner")
        << QPoint(1, 1) << X11Standing{{QPoint(7, 28), client}, QRect(-31, -31, 376, 297)}
        << std::optional(QMargins(6, 27, 6, 6));
    QTest::newRow("a frame without a shadow, wider at the bottom")
        << QPoint(100, 100) << X11Standing{{QPoint(104, 123), client}, QRect(100, 100, 308, 231)}
        << std::optional(QMargins(4, 23, 4, 8));
    QTest::newRow("no frame drawn, a shadow only")
        << QPoint(100, 100) << X11Standing{{QPoint(100, 100), client}, QRect(90, 90, 320, 220)}
        << std::optional(QMargins(0, 0, 0, 0));
    // Not framed yet, or not as asked: nothing to learn.
    QTest::newRow("not held in a frame window")
        << QPoint(100, 100) << X11Standing{{QPoint(100, 100), client}, std::nullopt}
        << std::optional<QMargins>();
    QTest::newRow("weston's frame window before it is moved into place")
        << QPoint(100, 100) << X11Standing{{QPoint(38, 59), client}, QRect(0, 0, 376, 297)}
        << std::optional<QMargins>();
    QTest::newRow("placed by the window manager elsewhere")
        << QPoint(100, 100) << X11Standing{{QPoint(406, 427), client}, QRect(400, 400, 308, 331)}
        << std::optional<QMargins>();
    QTest::newRow("the window where asked and the frame around it")
        << QPoint(100, 100) << X11Standing{{QPoint(100, 100), client}, QRect(96, 77, 308, 327)}
        << std::optional<QMargins>();
    QTest::newRow("a frame window narrower than the window")
        << QPoint(100, 100) << X11Standing{{QPoint(106, 127), client}, QRect(68, 68, 320, 297)}
        << std::optional<QMargins>();
  }
  void frameFromStanding() {
    QFETCH(QPoint, asked);
    QFETCH(X11Standing, seen);
    QFETCH(std::optional<QMargins>, frame);
    QCOMPARE(FrameFromStanding(asked, seen), frame);
  }

  // Off X11 (here Qt's offscreen platform) there is nothing to learn or read.
  void nothingOffX11() {
    QVERIFY(!framesToLearn());
    QWidget window;
    window.show();
    QVERIFY(!x11Standing(&window));
  }
};

QTEST_MAIN(WindowFrameTest)
#include "window_frame_test.moc"
