// SPDX-License-Identifier: GPL-3.0-or-later
// How the menus look: a checked item of a check-mark group shows a tick, not
// a radio bullet, and an unchecked one nothing; the menu bar can be worked
// from the keyboard whatever the style; the output window's File menu shows
// the separator line it begins with.
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QTest>

#include "controls.h"
#include "drill/random_source.h"
#include "ui/app.h"
#include "ui/menus.h"

using namespace sumbreeze;
using namespace sumbreeze::test;

namespace {

// One menu item drawn by the application's style, as `menu` draws it.
QImage drawn(QMenu* menu, QStyleOptionMenuItem::CheckType type, bool checked) {
  QStyleOptionMenuItem option;
  option.initFrom(menu);
  option.rect = QRect(0, 0, 200, 24);
  option.menuItemType = QStyleOptionMenuItem::Normal;
  option.checkType = type;
  option.checked = checked;
  option.menuHasCheckableItems = true;
  option.text = QStringLiteral("Addition Only");
  option.maxIconWidth = 16;
  QImage image(option.rect.size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QApplication::style()->drawControl(QStyle::CE_MenuItem, &option, &painter, menu);
  return image;
}

}  // namespace

class MenuStyleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { ui::installMenuStyle(); }

  void checkMarksAreTicks() {
    QMenu menu;
    const auto ticked = drawn(&menu, QStyleOptionMenuItem::NonExclusive, true);
    const auto unticked = drawn(&menu, QStyleOptionMenuItem::NonExclusive, false);
    QCOMPARE(drawn(&menu, QStyleOptionMenuItem::Exclusive, true), ticked);
    QCOMPARE(drawn(&menu, QStyleOptionMenuItem::Exclusive, false), unticked);
    QVERIFY(ticked != unticked);
    // An unchecked item shows no empty box either: drawn as an item that
    // cannot be checked.
    QCOMPARE(unticked, drawn(&menu, QStyleOptionMenuItem::NotCheckable, false));
  }

  void menuBarsWorkFromTheKeyboard() {
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation), 1);
  }

  // The File menu begins with its separator line, drawn apart from the
  // menu's top border: some row between them is the menu's background.
  void fileMenuShowsItsLeadingSeparator() {
    EngineRandom random(1);
    auto app = startApp(random);
    choose(mainWindow(*app), "mnuPrint");
    auto* file = child<QMenu>(outputWindow(*app), "mnuFile");
    file->popup(QPoint(10, 10));
    QTRY_VERIFY(file->isVisible());
    const QImage picture = file->grab().toImage();
    const QAction* separator = child<QAction>(outputWindow(*app), "mnuseparate1");
    const QRect first = file->actionGeometry(file->actions().at(1));
    QCOMPARE(file->actions().at(1), separator);
    QVERIFY(!file->actions().at(0)->isVisible());  // Print, hidden
    const int x = picture.width() / 2;
    const QColor background = picture.pixelColor(x, first.bottom() + 3);
    bool gap = false;
    for (int y = 1; y < first.top(); ++y) gap = gap || picture.pixelColor(x, y) == background;
    QVERIFY2(gap, "no space between the menu's border and its first separator");
    bool line = false;
    for (int y = first.top(); y <= first.bottom(); ++y) {
      line = line || picture.pixelColor(x, y) != background;
    }
    QVERIFY2(line, "the first separator is not drawn");
    file->hide();
  }
};

QTEST_MAIN(MenuStyleTest)
#include "menu_style_test.moc"
