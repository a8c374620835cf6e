// SPDX-License-Identifier: GPL-3.0-or-later
// Speech where Qt has announcements (ui/desktop/qt_features.h): news goes out
// as QAccessibleAnnouncementEvent, which the accessibility bridge sends as
// the bus's announcement signal, and a description change as Qt's own event,
// which carries the new words.
#include <QAccessible>
#include <QWidget>

#include "ui/desktop/qt_features.h"
#include "ui/desktop/speech_events.h"

static_assert(sumbreeze::ui::kQtAnnounces, "built only with a Qt that has announcements");

namespace sumbreeze::ui::speech {

void announce(QWidget* control, const QString& words) {
  QAccessibleAnnouncementEvent event(control, words);
  QAccessible::updateAccessibility(&event);
}

void tellDescription(QWidget* control) {
  QAccessibleEvent event(control, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

void setDescriptionQuietly(QWidget* control, const QString& words) {
  // Qt tells of the change only through the update handler; none, for the
  // length of the change.
  const QAccessible::UpdateHandler previous =
      QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
  control->setAccessibleDescription(words);
  QAccessible::installUpdateHandler(previous);
}

}  // namespace sumbreeze::ui::speech
