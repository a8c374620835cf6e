// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace sumbreeze::ui {
namespace {

class MenuStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_MenuBar_AltKeyNavigation) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuItem && item && item->checkType == QStyleOptionMenuItem::Exclusive) {
      // Drawn as a checkable item, whose indicator is the tick below.
      QStyleOptionMenuItem ticked(*item);
      ticked.checkType = QStyleOptionMenuItem::NonExclusive;
      QProxyStyle::drawControl(element, &ticked, painter, widget);
      return;
    }
    if (element == CE_MenuBarItem && item && (item->state & State_Selected) && widget &&
        widget->hasFocus()) {
      // In keyboard mode the highlighted item looks as it does when its menu
      // is open, so the learner sees where the keys are.
      QStyleOptionMenuItem highlighted(*item);
      highlighted.state |= State_Sunken;
      QProxyStyle::drawControl(element, &highlighted, painter, widget);
      return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    // A menu item's check box: a plain tick when checked, nothing otherwise.
    if (element == PE_IndicatorCheckBox && qobject_cast<const QMenu*>(widget)) {
      if (option->state & State_On) {
        QProxyStyle::drawPrimitive(PE_IndicatorMenuCheckMark, option, painter, widget);
      }
      return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
};

}  // namespace

void installMenuStyle() {
  if (dynamic_cast<MenuStyle*>(QApplication::style())) return;
  QApplication::setStyle(new MenuStyle(QStyleFactory::create(QApplication::style()->name())));
}

void addMenuKey(QMainWindow* window) {
  auto* key = new QShortcut(QKeySequence(Qt::Key_F10), window);
  key->setObjectName(QStringLiteral("menuKey"));
  QObject::connect(key, &QShortcut::activated, window, [window] {
    // What a press and release of Alt alone does: the menu bar watches the
    // window for them.
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
  });
}

}  // namespace sumbreeze::ui
