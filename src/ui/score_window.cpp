// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/score_window.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QExposeEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "drill/text_rules.h"
#include "ui/desktop/ewmh.h"
#include "ui/desktop/first_frame.h"
#include "ui/fitted_label.h"
#include "ui/icons.h"
#include "ui/style.h"
#include "ui/twips.h"

namespace sumbreeze::ui {
namespace {

// The declared fonts: the frames' captions and the clock, and the counts.
QFont captionFont(const Scaled& at) { return serifFont(at.points(12), true); }
QFont countFont(const Scaled& at) { return serifFont(at.points(36), false); }

QGroupBox* countFrame(QWidget* parent, const char* name, const char* caption,
                      const QColor& colour) {
  auto* frame = new QGroupBox(QString::fromLatin1(caption), parent);
  frame->setObjectName(QString::fromLatin1(name));
  paintBackground(frame, colour);
  return frame;
}

FittedLabel* countLabel(QGroupBox* frame, const char* name, const QColor& colour,
                        const char* description) {
  auto* label = new FittedLabel(countFont(Scaled(1)), frame);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignRight | Qt::AlignTop);
  label->setAccessibleDescription(QString::fromLatin1(description));
  paintBackground(label, colour);
  return label;
}

FittedLabel* clockLabel(QWidget* parent, const char* name) {
  auto* label = new FittedLabel(captionFont(Scaled(1)), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  paintBackground(label, colour::kBlack);
  paintText(label, colour::kWhite);
  return label;
}

QString text(const std::string& value) { return QString::fromStdString(value); }

// Holds back the frames of a window until release(), then runs `ready` and
// hands the window an expose event for the whole of it, so that it draws its
// first frame then.
class FirstFrameHold : public QObject {
 public:
  FirstFrameHold(QWidget* window, std::function<void()> ready)
      : QObject(window), window_(window->windowHandle()), ready_(std::move(ready)) {
    window_->installEventFilter(this);
  }

  void release() {
    if (released_) return;
    released_ = true;
    window_->removeEventFilter(this);
    ready_();
    if (held_ && window_->isExposed()) {
      QExposeEvent expose(QRegion(QRect(QPoint(), window_->size())));
      QCoreApplication::sendEvent(window_, &expose);
    }
    deleteLater();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // A frame is drawn at an expose or an update request; only the window's
    // being shown is held, its being hidden goes through.
    const bool drawing = (event->type() == QEvent::Expose && window_->isExposed()) ||
                         event->type() == QEvent::UpdateRequest;
    if (!drawing) return false;
    if (!held_) QTimer::singleShot(ScoreWindow::kFirstFrameHold, this, &FirstFrameHold::release);
    held_ = true;
    return true;
  }

 private:
  QWindow* window_;
  std::function<void()> ready_;
  bool held_ = false;
  bool released_ = false;
};

// On X11 the window's fonts wait until it is about to draw its first frame
// (see drawAfterFirstFrameOf); elsewhere they are given at once. Through
// XWayland too: the compositor places an X window only once it has drawn.
bool fontsWait() {
  return QGuiApplication::platformName() == QLatin1String("xcb") && !ewmh::serverIsXWayland();
}

// The score window is a window of its own to a screen reader, named by its
// title, as the other windows are (a plain widget would be a "filler").
QAccessibleInterface* scoreWindowAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(ScoreWindow::staticMetaObject.className())) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

void installScoreWindowAccessible() { QAccessible::installFactory(scoreWindowAccessible); }

ScoreWindow::ScoreWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmScore"));
  setWindowTitle(QStringLiteral("Score"));
  setWindowIcon(iconOf(IconKind::Score));
  paintBackground(this, colour::kBlack);

  fraCorrect = countFrame(this, "fraCorrect", "Correct", colour::kLightGreen);
  lblCorrect = countLabel(fraCorrect, "lblCorrect", colour::kLightGreen, "Correct answers");
  fraWrong = countFrame(this, "fraWrong", "Wrong", colour::kLightRed);
  lblWrong = countLabel(fraWrong, "lblWrong", colour::kLightRed, "Wrong answers");

  lblMinutes = clockLabel(this, "lblMinutes");
  lblMinutes->setAccessibleDescription(QStringLiteral("Clock minutes"));
  lblColon = clockLabel(this, "lblColon");
  // Between the minutes and the seconds a reader finds the clock by name.
  lblColon->setAccessibleName(QStringLiteral("Clock"));
  lblSeconds = clockLabel(this, "lblSeconds");
  lblSeconds->setAccessibleDescription(QStringLiteral("Clock seconds"));
  dressed_ = !fontsWait();
  for (FittedLabel* label : {lblCorrect, lblWrong, lblMinutes, lblColon, lblSeconds}) {
    label->holdFitting(!dressed_);
  }
  applyFactor();

  lblCorrect->showText(QStringLiteral("0"));
  lblWrong->showText(QStringLiteral("0"));
  lblMinutes->showText(QStringLiteral("4"));
  lblColon->showText(QStringLiteral(":"));
  lblSeconds->showText(QStringLiteral("00"));
}

QSize ScoreWindow::declaredClient() { return {3690, 2025}; }

void ScoreWindow::setFitFactor(double factor) {
  if (factor == factor_) return;
  factor_ = factor;
  applyFactor();
}

void ScoreWindow::applyFactor() {
  const Scaled at(factor_);
  resize(at.size(declaredClient().width(), declaredClient().height()));
  fraCorrect->setGeometry(at.rect(120, 120, 1575, 1335));
  fraWrong->setGeometry(at.rect(1920, 120, 1575, 1335));
  if (dressed_) {
    fraCorrect->setFont(captionFont(at));
    fraWrong->setFont(captionFont(at));
  }
  // The counts stand at the same place inside their frames.
  lblCorrect->setGeometry(at.rect(120, 360, 1335, 735));
  lblCorrect->setDeclaredFont(countFont(at));
  lblWrong->setGeometry(at.rect(120, 360, 1335, 855));
  lblWrong->setDeclaredFont(countFont(at));
  lblMinutes->setGeometry(at.rect(2760, 1560, 255, 375));
  lblColon->setGeometry(at.rect(3000, 1560, 135, 375));
  lblSeconds->setGeometry(at.rect(3120, 1560, 375, 375));
  for (FittedLabel* clock : {lblMinutes, lblColon, lblSeconds}) {
    clock->setDeclaredFont(captionFont(at));
  }
}

void ScoreWindow::dress() {
  if (dressed_) return;
  dressed_ = true;
  applyFactor();
  for (FittedLabel* label : {lblCorrect, lblWrong, lblMinutes, lblColon, lblSeconds}) {
    label->holdFitting(false);
  }
}

void ScoreWindow::drawAfterFirstFrameOf(QWidget* first) {
  if (dressed_) return;
  winId();
  first->winId();  // both windows made on the X server, not shown yet
  holding_ = true;
  const QPointer<FirstFrameHold> hold = new FirstFrameHold(this, [this] { dress(); });
  afterFirstFrame(first, [hold] {
    if (hold) hold->release();
  });
}

void ScoreWindow::showEvent(QShowEvent* event) {
  // Shown with nothing to wait for: dressed before its first frame.
  if (!holding_) dress();
  QWidget::showEvent(event);
}

void ScoreWindow::showState(const DrillState& state) {
  lblCorrect->showText(text(DecimalText(state.score.correct)));
  lblWrong->showText(text(DecimalText(state.score.wrong)));
  lblMinutes->showText(text(DecimalText(state.clock.minutes)));
  lblSeconds->showText(text(TwoDigitText(state.clock.seconds)));
}

void ScoreWindow::closeEvent(QCloseEvent* event) {
  // Closing the score window ends the program; the app decides how.
  event->ignore();
  emit closeRequested();
}

}  // namespace sumbreeze::ui
