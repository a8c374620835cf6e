// SPDX-License-Identifier: GPL-3.0-or-later
// Beside another program, under a real X window manager (CTest runs it under
// openbox: OtherProgramTest_openbox): after each message and dialog the
// keys come back to the answer box when nobody else took them, and once the
// learner has switched to the other program the program never takes them
// back. The other program is xmessage, started here; the switch to it is
// asked of the window manager as a taskbar asks it. Elsewhere (Qt's offscreen
// platform, where CTest runs the window tests) it is skipped.
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "controls.h"
#include "drill/random_source.h"
#include "modal_answers.h"
#include "ui/app.h"

using namespace sumbreeze;
using namespace sumbreeze::test;
using sumbreeze::ui::App;

namespace {

constexpr int kTries = 10;
// How long after a close the program is watched: past the last moment at
// which it ever asked for the keys again (a second).
constexpr int kWatchedFor = 1500;  // milliseconds

// The X server, through Qt's own connection to it.
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_connection_t* x11() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t root() { return xcb_setup_roots_iterator(xcb_get_setup(x11())).data->root; }

xcb_atom_t atom(const char* name) {
  const Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(x11(), xcb_intern_atom(x11(), 0, std::strlen(name), name), nullptr));
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The window the window manager says is active.
xcb_window_t activeWindow() {
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      x11(), xcb_get_property(x11(), 0, root(), atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1),
      nullptr));
  if (!reply || xcb_get_property_value_length(reply.get()) < 4) return XCB_WINDOW_NONE;
  return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// The managed window titled `title`, or none.
xcb_window_t clientTitled(const QByteArray& title) {
  const Reply<xcb_get_property_reply_t> list(xcb_get_property_reply(
      x11(), xcb_get_property(x11(), 0, root(), atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 0, 256),
      nullptr));
  if (!list) return XCB_WINDOW_NONE;
  const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(list.get()));
  const int count = xcb_get_property_value_length(list.get()) / int(sizeof(xcb_window_t));
  for (int i = 0; i < count; ++i) {
    const Reply<xcb_get_property_reply_t> name(xcb_get_property_reply(
        x11(), xcb_get_property(x11(), 0, windows[i], XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 64),
        nullptr));
    if (name && QByteArray(static_cast<const char*>(xcb_get_property_value(name.get())),
                           xcb_get_property_value_length(name.get())) == title) {
      return windows[i];
    }
  }
  return XCB_WINDOW_NONE;
}

// Asks the window manager to activate `window`, as a taskbar does when the
// learner clicks another program.
void switchTo(xcb_window_t window) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = atom("_NET_ACTIVE_WINDOW");
  event.data.data32[0] = 2;  // from a pager or taskbar
  event.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(x11(), 0, root(),
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(x11());
}

// Waits until `condition` holds, reading it once at each look. While the
// keys move, what the window manager and Qt say passes through brief states
// (openbox takes the focus from every window for a moment before it gives it
// to the next), so a condition read twice in a row can hold and then not.
template <typename Condition>
bool becomes(Condition condition) {
  return QTest::qWaitFor(condition, 5000);
}

QString windowName(xcb_window_t window) { return QStringLiteral("0x%1").arg(window, 0, 16); }

// The time of the learner's input. The window manager judges a program's
// requests for the keys by the time of the user's last input to it, which Qt
// takes from the X events it gets; the test's own input does not pass
// through the X server, so a property change on the window, whose event
// carries the server's time, stands in for the time of a click or a key.
class ClickTime : public QAbstractNativeEventFilter {
 public:
  void clickOn(QWidget* window) {
    seen_ = false;
    const quint32 value = 0;
    xcb_change_property(x11(), XCB_PROP_MODE_REPLACE, window->winId(), property_, XCB_ATOM_CARDINAL,
                        32, 1, &value);
    xcb_flush(x11());
    QTRY_VERIFY(seen_);
  }

  bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY &&
        static_cast<const xcb_property_notify_event_t*>(message)->atom == property_) {
      seen_ = true;
    }
    return false;
  }

 private:
  xcb_atom_t property_ = atom("SUMBREEZE_TEST_CLICK");
  bool seen_ = false;
};

// The ways of opening and closing a message or dialog that the test goes
// through: a menu command and the handlers of the windows it opens.
struct Closing {
  const char* command;
  std::vector<ModalAnswers::Handler> answers;
};

ClickTime* inputTime = nullptr;

// The learner answers a window once it is there and has the keys, as a
// person does.
void userInput(QWidget* window) {
  QVERIFY(QTest::qWaitForWindowActive(window));
  inputTime->clickOn(window);
}

void pressOk(QWidget* window, const char* name) {
  userInput(window);
  child<QPushButton>(window, name)->click();
}

void closeMessage(QWidget* box) {
  userInput(box);
  QTest::keyClick(box, Qt::Key_Return);
}

Closing closing(const QString& row) {
  if (row == "About message") return {"mnuAbout", {closeMessage}};
  if (row == "upper-limit dialog, OK") {
    return {"mnuSetMaxNum", {[](QWidget* dialog) { pressOk(dialog, "cmdOK"); }}};
  }
  if (row == "message over the upper-limit dialog") {
    return {"mnuSetMaxNum",
            {[](QWidget* dialog) {
               userInput(dialog);
               typeOver(child<QLineEdit>(dialog, "txtSetMaxNum"), QStringLiteral("150"));
               pressOk(dialog, "cmdOK");
             },
             closeMessage}};
  }
  if (row == "time-limit dialog, close box") {
    return {"mnuSetTimer", {[](QWidget* dialog) {
              userInput(dialog);
              dialog->close();
            }}};
  }
  return {};
}

}  // namespace

class OtherProgramTest : public QObject {
  Q_OBJECT

  EngineRandom random_{31};
  std::unique_ptr<App> app_;
  QMainWindow* main_ = nullptr;
  QProcess other_;
  std::unique_ptr<ClickTime> click_;
  xcb_window_t otherWindow_ = XCB_WINDOW_NONE;

  // The keys are back in the answer box, for the window manager and for the
  // program alike.
  void waitForKeysBack(int attempt) {
    xcb_window_t active = XCB_WINDOW_NONE;
    const xcb_window_t main = main_->winId();
    QWidget* const answer = child<QWidget>(main_, "txtAnswer");
    const bool back = becomes([&] {
      active = activeWindow();
      return active == main && QApplication::activeWindow() == main_ &&
             QApplication::focusWidget() == answer;
    });
    QVERIFY2(back, qPrintable(QStringLiteral("try %1: the keys are not back in the answer box (the "
                                             "window manager's active window: %2, the main "
                                             "window: %3; Qt's: %4)")
                                  .arg(attempt)
                                  .arg(windowName(active), windowName(main),
                                       QApplication::activeWindow()
                                           ? QApplication::activeWindow()->objectName()
                                           : QStringLiteral("none"))));
  }

  // The learner chooses the command of `row` and answers the windows it
  // opens until the last is closed.
  void openAndClose(const QString& row) {
    const Closing close = closing(row);
    ModalAnswers answers(close.answers);
    userInput(main_);
    choose(main_, close.command);
    QVERIFY(answers.allAnswered());
  }

  bool programActive() const {
    return QGuiApplication::applicationState() == Qt::ApplicationActive ||
           activeWindow() == xcb_window_t(main_->winId());
  }

  void rows() {
    QTest::addColumn<QString>("row");
    for (const char* row :
         {"About message", "upper-limit dialog, OK", "message over the upper-limit dialog",
          "time-limit dialog, close box"}) {
      QTest::newRow(row) << QString::fromLatin1(row);
    }
  }

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
      QSKIP("needs an X window manager (CTest runs it under openbox)");
    }
    other_.start(
        QStringLiteral("xmessage"),
        {QStringLiteral("-title"), QStringLiteral("another program"), QStringLiteral("-geometry"),
         QStringLiteral("+20+20"), QStringLiteral("another program")});
    if (!other_.waitForStarted()) QSKIP("needs xmessage (x11-utils)");
    QTRY_VERIFY((otherWindow_ = clientTitled("another program")) != XCB_WINDOW_NONE);
    click_ = std::make_unique<ClickTime>();
    qApp->installNativeEventFilter(click_.get());
    inputTime = click_.get();
  }
  void cleanupTestCase() {
    other_.kill();
    other_.waitForFinished();
  }
  void init() {
    app_ = startApp(random_);
    main_ = mainWindow(*app_);
    QVERIFY(QTest::qWaitForWindowActive(main_));
  }
  void cleanup() { app_.reset(); }

  // Nobody else took the keys: they come back to the answer box, for the
  // window manager and for the program alike.
  void keysComeBack_data() { rows(); }
  void keysComeBack() {
    QFETCH(QString, row);
    for (int i = 0; i < kTries; ++i) {
      openAndClose(row);
      if (QTest::currentTestFailed()) return;
      waitForKeysBack(i + 1);
    }
  }

  // The learner switches to the other program as soon as the keys are back:
  // from then on, the program never becomes active again by itself.
  void otherProgramKeepsTheKeys_data() { rows(); }
  void otherProgramKeepsTheKeys() {
    QFETCH(QString, row);
    for (int i = 0; i < kTries; ++i) {
      openAndClose(row);
      QElapsedTimer sinceClosed;
      sinceClosed.start();
      if (QTest::currentTestFailed()) return;
      waitForKeysBack(i + 1);
      switchTo(otherWindow_);
      QVERIFY(becomes([&] {
        return activeWindow() == otherWindow_ &&
               QGuiApplication::applicationState() == Qt::ApplicationInactive;
      }));
      while (sinceClosed.elapsed() < kWatchedFor) {
        QTest::qWait(20);
        QVERIFY2(!programActive(),
                 qPrintable(QStringLiteral("try %1: the program took the keys back %2 ms after "
                                           "the close")
                                .arg(i + 1)
                                .arg(sinceClosed.elapsed())));
      }
      // The learner comes back to the program for the next try.
      switchTo(main_->winId());
      QVERIFY(QTest::qWaitForWindowActive(main_));
    }
  }
};

QTEST_MAIN(OtherProgramTest)
#include "other_program_test.moc"
