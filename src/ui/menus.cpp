// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QIconEngine>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOptionMenuItem>
#include <optional>

namespace sumbreeze::ui {
namespace {

// An icon that asks the style for the real one the first time it is used.
class DeferredIconEngine : public QIconEngine {
 public:
  DeferredIconEngine(QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
      : style_(style), which_(which), widget_(const_cast<QWidget*>(widget)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("DeferredIconEngine"); }
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  const QIcon& icon() {
    if (!icon_) icon_ = style_ ? style_->standardIcon(which_, nullptr, widget_) : QIcon();
    return *icon_;
  }

  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  QPointer<QWidget> widget_;
  std::optional<QIcon> icon_;
};

class MenuStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  // The menu bar's overflow button (shown only when the bar is too narrow for
  // its menus) loads its icon when it is first painted, not when the bar is
  // made: loading it reads an image file, which loads every image plugin.
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (which == SP_ToolBarHorizontalExtensionButton && !option) {
      return QIcon(new DeferredIconEngine(baseStyle(), which, widget));
    }
    return QProxyStyle::standardIcon(which, option, widget);
  }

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
    // A push button that has the keys shows the same mark inside its edge:
    // the desktop's own styles draw a button's focus as a faint tint of its
    // frame, not through the focus frame above.
    if (element == CE_PushButton && (option->state & State_HasFocus)) {
      QStyleOptionFocusRect mark;
      static_cast<QStyleOption&>(mark) = *option;
      const int inset = pixelMetric(PM_DefaultFrameWidth, option, widget) + 1;
      mark.rect = option->rect.adjusted(inset, inset, -inset, -inset);
      drawFocusMark(&mark, painter, widget);
    }
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    // A menu item's check box: a plain tick when checked, nothing otherwise.
    // The tick is drawn in the text's colour, or the highlighted text's on a
    // highlighted item (the state "on" asks the tick for the latter).
    if (element == PE_IndicatorCheckBox && qobject_cast<const QMenu*>(widget)) {
      if (option->state & State_On) {
        QStyleOption tick(*option);
        tick.state &= ~State_On;
        if (option->state & State_Selected) tick.state |= State_On;
        QProxyStyle::drawPrimitive(PE_IndicatorMenuCheckMark, &tick, painter, widget);
      }
      return;
    }
    if (element == PE_FrameFocusRect) {
      drawFocusMark(option, painter, widget);
      return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    // A scroll bar that has the keys shows it, as a button does.
    if (control == CC_ScrollBar && (option->state & State_HasFocus)) {
      QStyleOptionFocusRect mark;
      static_cast<QStyleOption&>(mark) = *option;
      mark.rect = option->rect;
      drawFocusMark(&mark, painter, widget);
    }
  }

 private:
  // The mark of the control that has the keys, once the keys have moved
  // with Tab: a solid line two pixels wide in the colour of the control's
  // text, so it stands out from the control as its text does (the desktop's
  // own mark is a faint line of a pale blue).
  static void drawFocusMark(const QStyleOption* option, QPainter* painter, const QWidget* widget) {
    if (!(option->state & State_KeyboardFocusChange)) return;
    QPalette::ColorRole role = QPalette::WindowText;
    if (qobject_cast<const QAbstractButton*>(widget)) role = QPalette::ButtonText;
    if (qobject_cast<const QAbstractItemView*>(widget)) role = QPalette::Text;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(
        QPen(option->palette.color(role), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
    painter->restore();
  }
};

}  // namespace

void installMenuStyle() {
  // Once for the application; without a style of its own to wrap, the proxy
  // wraps the one Qt would have chosen (the desktop's, or QT_STYLE_OVERRIDE).
  static const bool installed = [] {
    QApplication::setStyle(new MenuStyle);
    return true;
  }();
  Q_UNUSED(installed);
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
