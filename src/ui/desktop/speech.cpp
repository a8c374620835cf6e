// SPDX-License-Identifier: GPL-3.0-or-later
// What both ways of speaking share: when a control's description is told.
//
// A screen reader keeps its own copy of a control's description, taken from
// the last change it was told of, and reads that copy when it comes back to
// the control. Told while the control has the keys, a change is said at once,
// as news. So a change made while the control has the keys is told only once
// the keys have left it: the reader then takes the new copy without a word,
// and reads it when the keys come back.
//
// News is said from the control that has the keys; a reader drops news from
// elsewhere (Orca 43 does). News that comes while the keys are away from the
// control (a command of the menu bar, or one whose dialog just closed) is held
// until they come back to it, and said then, after the reader has read the
// control.
#include "ui/desktop/speech.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "ui/desktop/qt_features.h"
#include "ui/desktop/speech_events.h"

namespace sumbreeze::ui {
namespace {

// Tells the reader the description of the control it watches once the keys
// have left the control, and then goes.
class TellWhenLeft : public QObject {
 public:
  // Its name, by which a control's watch is found.
  static constexpr const char* kName = "tellWhenLeft";

  explicit TellWhenLeft(QWidget* control) : QObject(control) {
    setObjectName(QLatin1String(kName));
    control->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusOut) return false;
    // The keys' new owner is told to the reader before the queued call runs,
    // so the reader has left the control when it hears of the description.
    QTimer::singleShot(0, watched, [control = QPointer<QWidget>(static_cast<QWidget*>(watched))] {
      if (control) speech::tellDescription(control);
    });
    watched->removeEventFilter(this);
    setObjectName(QString());  // no longer found: a later change is watched anew
    deleteLater();
    return false;
  }
};

// The reader's copy of the description of `control` is no longer its
// present one: told at once where the control does not have the keys, else
// once they leave it.
void tellWhenAway(QWidget* control) {
  if (!control->hasFocus()) {
    speech::tellDescription(control);
    return;
  }
  if (control->findChild<QObject*>(QLatin1String(TellWhenLeft::kName),
                                   Qt::FindDirectChildrenOnly)) {
    return;
  }
  new TellWhenLeft(control);
}

// Says `words` from `control`, which has the keys.
void sayNow(QWidget* control, const QString& words) {
  speech::announce(control, words);
  // Said as a change of description, the words are the reader's copy of it
  // now: the present one is told again when the keys leave.
  if constexpr (!kQtAnnounces) tellWhenAway(control);
}

// Holds the news for a control that does not have the keys, and says it when
// they come back to the control; then goes. Newer news replaces older: only
// the last is still true.
class SayWhenBack : public QObject {
 public:
  static constexpr const char* kName = "sayWhenBack";

  SayWhenBack(QWidget* control, const QString& words) : QObject(control), words_(words) {
    setObjectName(QLatin1String(kName));
    control->installEventFilter(this);
  }
  void replace(const QString& words) { words_ = words; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusIn) return false;
    // After the reader has been told where the keys are, and has read the
    // control.
    QTimer::singleShot(
        0, watched, [control = QPointer<QWidget>(static_cast<QWidget*>(watched)), words = words_] {
          if (control) sayNow(control, words);
        });
    watched->removeEventFilter(this);
    setObjectName(QString());  // no longer found: later news is said at once
    deleteLater();
    return false;
  }

 private:
  QString words_;
};

}  // namespace

void say(QWidget* control, const QString& words) {
  if (control->hasFocus()) {
    sayNow(control, words);
    return;
  }
  // Found by name: the class has no meta-object of its own to find it by.
  if (QObject* held = control->findChild<QObject*>(QLatin1String(SayWhenBack::kName),
                                                   Qt::FindDirectChildrenOnly)) {
    static_cast<SayWhenBack*>(held)->replace(words);
    return;
  }
  new SayWhenBack(control, words);
}

void describe(QWidget* control, const QString& words) {
  if (control->accessibleDescription() == words) return;
  speech::setDescriptionQuietly(control, words);
  tellWhenAway(control);
}

}  // namespace sumbreeze::ui
