// SPDX-License-Identifier: GPL-3.0-or-later
// Which of Qt's platforms the program runs on: the user's choice stands; an
// X server is preferred to Wayland, where the program could not place its
// windows; with neither, there is no display.
#include <QTest>

#include "ui/desktop/platform.h"

using sumbreeze::ui::choosePlatform;
using sumbreeze::ui::Platform;

Q_DECLARE_METATYPE(sumbreeze::ui::Platform)

class DesktopTest : public QObject {
  Q_OBJECT

 private slots:
  void platform_data() {
    QTest::addColumn<QByteArray>("chosen");  // "-" stands for unset
    QTest::addColumn<QByteArray>("x11");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<Platform>("platform");
    QTest::newRow("X11 session") << QByteArray("-") << QByteArray(":0") << QByteArray("-")
                                 << Platform::X11;
    QTest::newRow("Wayland session with XWayland")
        << QByteArray("-") << QByteArray(":0") << QByteArray("wayland-0") << Platform::X11;
    QTest::newRow("Wayland without an X server")
        << QByteArray("-") << QByteArray("-") << QByteArray("wayland-0") << Platform::AsChosen;
    QTest::newRow("the user chose Wayland") << QByteArray("wayland") << QByteArray(":0")
                                            << QByteArray("wayland-0") << Platform::AsChosen;
    QTest::newRow("the user chose offscreen, no display")
        << QByteArray("offscreen") << QByteArray("-") << QByteArray("-") << Platform::AsChosen;
    QTest::newRow("no display") << QByteArray("-") << QByteArray("-") << QByteArray("-")
                                << Platform::None;
    QTest::newRow("empty values are unset")
        << QByteArray("") << QByteArray("") << QByteArray("") << Platform::None;
  }
  void platform() {
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, x11);
    QFETCH(QByteArray, wayland);
    QFETCH(Platform, platform);
    auto value = [](const QByteArray& v) { return v == "-" ? nullptr : v.constData(); };
    QCOMPARE(choosePlatform(value(chosen), value(x11), value(wayland)), platform);
  }
};

QTEST_APPLESS_MAIN(DesktopTest)
#include "desktop_test.moc"
