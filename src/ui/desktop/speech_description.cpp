// SPDX-License-Identifier: GPL-3.0-or-later
// Speech where Qt has no announcements (ui/desktop/qt_features.h), and the
// one place that uses Qt's private connection to the accessibility bus.
//
// On a Linux desktop a screen reader listens on the accessibility bus
// (AT-SPI). Of the events it hears from the control that has the keys, the
// one that carries words of the program's own choosing is the change of the
// control's description: Orca says the new description at once. Qt 6.4 tells
// the bus of a description change itself, but sends the object in place of
// the new words, which Orca cannot say. So the program changes the
// description without Qt's event and sends the event itself, with the words,
// from the control's own object on the bus, over the connection Qt's
// accessibility bridge opened to it. News is said the same way, and the
// description is put back at once; the reader is told of it again when the
// keys leave the control (speech.cpp).
#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include "ui/desktop/qt_features.h"
#include "ui/desktop/speech_events.h"

static_assert(!sumbreeze::ui::kQtAnnounces, "built only with a Qt without announcements");

namespace sumbreeze::ui::speech {
namespace {

// The name Qt's accessibility bridge gives its connection to the bus.
const QString kBridgeConnection = QStringLiteral("a11y");

// Sends the description change of `control`, with `words`, over the bridge's
// connection. False where Qt has no such connection (no screen reader on the
// bus, or another platform).
bool sendOverAccessibilityBus(QWidget* control, const QString& words) {
  QDBusConnection bus(kBridgeConnection);
  if (!bus.isConnected()) return false;
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
  if (!accessible) return false;
  // The object path under which the bridge shows the control.
  const QString path = QStringLiteral("/org/a11y/atspi/accessible/") +
                       QString::number(QAccessible::uniqueId(accessible));
  QDBusMessage event = QDBusMessage::createSignal(
      path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
  event << QStringLiteral("accessible-description") << 0 << 0
        << QVariant::fromValue(QDBusVariant(words)) << QVariantMap();
  return bus.send(event);
}

// Tells of the description `control` has now.
void sendDescription(QWidget* control) {
  QAccessibleEvent event(control, QAccessible::DescriptionChanged);
  // A handler installed in the bridge's place (a tool, or a test) hears the
  // event as Qt would give it.
  const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
  QAccessible::installUpdateHandler(handler);
  if (handler) {
    handler(&event);
    return;
  }
  if (sendOverAccessibilityBus(control, control->accessibleDescription())) return;
  QAccessible::updateAccessibility(&event);
}

}  // namespace

void setDescriptionQuietly(QWidget* control, const QString& words) {
  // Qt tells of the change only through the update handler; none, for the
  // length of the change.
  const QAccessible::UpdateHandler previous =
      QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
  control->setAccessibleDescription(words);
  QAccessible::installUpdateHandler(previous);
}

void announce(QWidget* control, const QString& words) {
  const QString description = control->accessibleDescription();
  setDescriptionQuietly(control, words);
  sendDescription(control);
  setDescriptionQuietly(control, description);
}

void tellDescription(QWidget* control) { sendDescription(control); }

}  // namespace sumbreeze::ui::speech
