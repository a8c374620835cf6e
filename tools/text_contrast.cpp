// SPDX-License-Identifier: GPL-3.0-or-later
// Measures, from pictures of the windows, how well their texts and their
// focus marks stand out: text_contrast <folder>. Opens every window, menu,
// dialog and message box of the program in turn, saves a picture of each
// into the folder and prints, for each, the lowest contrast of a text
// against what is behind it (the contrast ratio of the web's accessibility
// guidelines, 1 to 21). Then, for every control of the dialogs and message
// boxes that can take the keys, how many pixels change by 3:1 or more when
// it takes them (its focus mark), against the length of its edge. Run it
// under the desktop's palette to be measured, for example
//   QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark text_contrast shots/dark
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <functional>

#include "drill/random_source.h"
#include "ui/app.h"
#include "ui/app_test_access.h"
#include "ui/desktop/run.h"

using sumbreeze::ui::AppTestAccess;

namespace {

QDir folder;

double luminance(QRgb rgb) {
  auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a text drawn in `area` of `image`: its background is the
// colour most of the area has, its text the pixel that differs most from it.
double textContrast(const QImage& image, QRect area) {
  area &= image.rect();
  if (area.isEmpty()) return 21;
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y) | 0xff000000];
  }
  QRgb background = 0;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > most) {
      most = it.value();
      background = it.key();
    }
  }
  double best = 1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    best = std::max(best, contrast(it.key(), background));
  }
  return best;
}

QImage picture(QWidget* window, const QString& name) {
  QApplication::processEvents();
  const QImage image = window->grab().toImage();
  image.save(folder.filePath(name + QStringLiteral(".png")));
  return image;
}

// The texts of a window: each control that shows one, with the part of the
// picture where it is drawn (inside the control's own edges).
struct Text {
  QString what;
  QRect area;
};

QList<Text> textsOf(QWidget* window) {
  QList<Text> texts;
  const qreal ratio = window->devicePixelRatioF();
  auto inWindow = [&](QWidget* w, QRect r) {
    const QRect logical(w->mapTo(window, r.topLeft()), r.size());
    return QRect((logical.topLeft() * ratio), (logical.size() * ratio));
  };
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window) || w->window() != window) continue;
    const QString name = w->objectName().isEmpty()
                             ? QString::fromLatin1(w->metaObject()->className())
                             : w->objectName();
    if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
      texts << Text{name + QStringLiteral(" \"") + label->text().left(20) + u'"',
                    inWindow(w, w->rect())};
    } else if (auto* box = qobject_cast<QLineEdit*>(w); box && !box->text().isEmpty()) {
      texts << Text{name, inWindow(w, w->contentsRect().adjusted(2, 2, -2, -2))};
    } else if (auto* button = qobject_cast<QAbstractButton*>(w);
               button && !button->text().isEmpty()) {
      texts << Text{name + QStringLiteral(" \"") + button->text() + u'"',
                    inWindow(w, w->rect().adjusted(5, 5, -5, -5))};
    } else if (qobject_cast<QGroupBox*>(w)) {
      texts << Text{name + QStringLiteral(" caption"),
                    inWindow(w, QRect(0, 0, w->width(), w->fontMetrics().height() + 2))};
    } else if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractItemView*>(w)) {
      auto* area = static_cast<QAbstractScrollArea*>(w);
      texts << Text{name, inWindow(area->viewport(), area->viewport()->rect())};
    } else if (auto* combo = qobject_cast<QComboBox*>(w);
               combo && !combo->currentText().isEmpty()) {
      texts << Text{name, inWindow(w, w->rect().adjusted(5, 5, -25, -5))};
    } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
      for (QAction* action : bar->actions()) {
        if (action->isVisible()) {
          texts << Text{QStringLiteral("menu bar \"") + action->text() + u'"',
                        inWindow(w, bar->actionGeometry(action))};
        }
      }
    }
  }
  return texts;
}

QList<Text> textsOf(QMenu* menu) {
  QList<Text> texts;
  const qreal ratio = menu->devicePixelRatioF();
  for (QAction* action : menu->actions()) {
    if (!action->isVisible() || action->isSeparator()) continue;
    const QRect r = menu->actionGeometry(action);
    texts << Text{u'"' + action->text() + u'"', QRect(r.topLeft() * ratio, r.size() * ratio)};
  }
  return texts;
}

void report(const QString& view, const QImage& image, const QList<Text>& texts) {
  double lowest = 21;
  QString which;
  for (const Text& text : texts) {
    const double c = textContrast(image, text.area);
    if (c < lowest) {
      lowest = c;
      which = text.what;
    }
  }
  std::printf("text  %-22s lowest %5.2f:1  (%s; %lld texts)\n", qPrintable(view), lowest,
              qPrintable(which), static_cast<long long>(texts.size()));
}

void measureWindow(QWidget* window, const QString& view) {
  report(view, picture(window, view), textsOf(window));
}

void measureMenu(QMenu* menu, const QString& view) {
  menu->popup(QPoint(40, 40));
  QApplication::processEvents();
  report(view, picture(menu, view), textsOf(menu));
  menu->hide();
}

// The focus mark of each control of `window` that takes the keys: the
// window's picture with the keys on the control, against one with the keys
// on another control (or on none).
void measureFocus(QWidget* window, const QString& view) {
  QList<QWidget*> controls;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
        w->window() == window) {
      controls << w;
    }
  }
  // As after the learner moved the keys with Tab.
  window->setAttribute(Qt::WA_KeyboardFocusChange);
  for (QWidget* control : controls) {
    QWidget* other = nullptr;
    for (QWidget* w : controls) {
      if (w != control && !w->geometry().intersects(control->geometry())) other = w;
    }
    if (other) {
      other->setFocus(Qt::TabFocusReason);
    } else {
      control->clearFocus();
    }
    QApplication::processEvents();
    const QImage unfocused = window->grab().toImage();
    control->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage focused = window->grab().toImage();
    const QString name = control->objectName().isEmpty()
                             ? QString::fromLatin1(control->metaObject()->className())
                             : control->objectName();
    focused.save(folder.filePath(view + QStringLiteral("-focus-") + name + QStringLiteral(".png")));
    const qreal ratio = window->devicePixelRatioF();
    const QRect area = QRect(control->mapTo(window, QPoint()) * ratio, control->size() * ratio)
                           .adjusted(-4, -4, 4, 4) &
                       focused.rect();
    int marked = 0;
    double strongest = 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        const double c = contrast(focused.pixel(x, y), unfocused.pixel(x, y));
        strongest = std::max(strongest, c);
        if (c >= 3) ++marked;
      }
    }
    const int edge = 2 * (control->width() + control->height()) * ratio;
    std::printf("focus %-22s %-14s %5d px changed by 3:1 or more (edge %d px), strongest %5.2f:1\n",
                qPrintable(view), qPrintable(name), marked, edge, strongest);
  }
}

QAction* item(QWidget* window, const char* name) {
  return window->findChild<QAction*>(QString::fromLatin1(name));
}

QMenu* menu(QWidget* window, const char* name) {
  return window->findChild<QMenu*>(QString::fromLatin1(name));
}

// Runs `then` on the modal window named `name`, once it shows.
void onModal(const char* name, const std::function<void(QWidget*)>& then) {
  auto* timer = new QTimer;
  timer->setInterval(50);
  QObject::connect(timer, &QTimer::timeout, [timer, name, then] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal->objectName() != QLatin1String(name)) return;
    timer->stop();
    timer->deleteLater();
    QTimer::singleShot(200, [modal, then] { then(modal); });
  });
  timer->start();
}

void measureDialog(QAction* opener, const char* name, const QString& view) {
  onModal(name, [view](QWidget* modal) {
    measureWindow(modal, view);
    measureFocus(modal, view);
    modal->close();
  });
  opener->trigger();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  folder.setPath(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) return 1;

  sumbreeze::EngineRandom random(2026);
  sumbreeze::ui::setUpProcess();
  sumbreeze::ui::App app(&random);
  app.start();
  QWidget* main = AppTestAccess::mainWindow(app);
  main->findChild<QTimer*>(QStringLiteral("Timer1"))->stop();

  QTimer::singleShot(500, [&] {
    measureWindow(main, QStringLiteral("main-vertical"));
    measureWindow(AppTestAccess::scoreWindow(app), QStringLiteral("score"));
    for (const char* name :
         {"mnuOptions", "mnuUpper", "mnuMode", "mnuClockMode", "mnuTools", "mnuHelp"}) {
      measureMenu(menu(main, name), QStringLiteral("menu-") + QLatin1String(name));
    }
    item(main, "mnuEquation")->trigger();
    measureWindow(main, QStringLiteral("main-equation"));
    item(main, "mnuVertical")->trigger();
    item(main, "mnuPrint")->trigger();
    measureWindow(AppTestAccess::outputWindow(app), QStringLiteral("test-sheet"));
    measureMenu(menu(AppTestAccess::outputWindow(app), "mnuFile"), QStringLiteral("menu-mnuFile"));

    // One after the other: each modal window runs the next step as it
    // closes.
    static std::vector<std::function<void()>> queue;
    static auto next = [] {
      if (queue.empty()) return;
      auto step = queue.front();
      queue.erase(queue.begin());
      QTimer::singleShot(100, step);
    };
    queue.push_back([&] {
      measureDialog(item(main, "mnuSetMaxNum"), "frmSetMaxNum",
                    QStringLiteral("upper-limit-dialog"));
      next();
    });
    queue.push_back([&] {
      measureDialog(item(main, "mnuDrill"), "frmDrill", QStringLiteral("drill-dialog"));
      next();
    });
    queue.push_back([&] {
      measureDialog(item(main, "mnuSetTimer"), "frmSetTimer", QStringLiteral("time-limit-dialog"));
      next();
    });
    queue.push_back([&] {
      measureDialog(item(main, "mnuAbout"), "messageBox", QStringLiteral("about"));
      next();
    });
    queue.push_back([&] {
      // A limit above 99: the dialog's message.
      onModal("frmSetMaxNum", [](QWidget* dialog) {
        auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("txtSetMaxNum"));
        box->selectAll();
        box->insert(QStringLiteral("150"));
        onModal("messageBox", [dialog](QWidget* message) {
          measureWindow(message, QStringLiteral("limit-message"));
          measureFocus(message, QStringLiteral("limit-message"));
          message->close();
          QTimer::singleShot(200, [dialog = QPointer<QWidget>(dialog)] {
            if (dialog && QApplication::activeModalWidget() == dialog) dialog->close();
          });
        });
        dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
      });
      item(main, "mnuSetMaxNum")->trigger();
      next();
    });
    queue.push_back([&] {
      // The end of a timed test: both messages, answered OK and Yes.
      onModal("messageBox", [](QWidget* timeUp) {
        measureWindow(timeUp, QStringLiteral("times-up"));
        onModal("messageBox", [](QWidget* startOver) {
          measureWindow(startOver, QStringLiteral("start-over"));
          auto* box = qobject_cast<QMessageBox*>(startOver);
          QWidget* focus = QApplication::focusWidget();
          std::printf("start-over: default button \"%s\", keys on \"%s\"\n",
                      box && box->defaultButton() ? qPrintable(box->defaultButton()->text()) : "-",
                      focus ? qPrintable(focus->property("text").toString()) : "-");
          measureFocus(startOver, QStringLiteral("start-over"));
          box->button(QMessageBox::Yes)->click();
        });
        qobject_cast<QMessageBox*>(timeUp)->button(QMessageBox::Ok)->click();
      });
      for (int i = 0; i < 240; ++i) AppTestAccess::tick(app);
      next();
    });
    queue.push_back([&] {
      onModal("CommonDialog1", [](QWidget* dialog) {
        measureWindow(dialog, QStringLiteral("save-dialog"));
        dialog->close();
      });
      item(AppTestAccess::outputWindow(app), "mnuSaveAs")->trigger();
      next();
    });
    queue.push_back([&] { app.end(); });
    next();
  });
  return application.exec();
}
