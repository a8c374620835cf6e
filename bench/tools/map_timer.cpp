// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and reports how long it took until its window with the
// given title was mapped on the X display, until the first frame was drawn in
// that window, and then the program's peak memory.
//
//   map_timer [--timeout SECONDS] <title> <program> [arguments...]
//     prints "<ms to mapped> <ms to first frame> <peak resident kB>"
//   map_timer --check-no-window-manager
//     says whether the display is usable: without a window manager
//
// The first frame is the first drawing the X server does in the window (the
// DAMAGE extension reports it); the program's windows have no background of
// their own, so that drawing is the program's first flushed frame. Run it on a
// display without a window manager (xvfb-run): a window manager puts the
// program's windows into frames of its own, so they are never mapped as seen
// here. The program is ended when it does not map its window in time (10 s by
// default). Exit status: 0 measured, 2 usage or no display, 3 a window
// manager runs, 4 the program ended early or did not answer in time.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

long peakResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

bool hasTitle(Display* display, Window window, const char* title) {
  char* name = nullptr;
  if (!XFetchName(display, window, &name) || !name) return false;
  const bool same = std::strcmp(name, title) == 0;
  XFree(name);
  return same;
}

bool redirectRefused = false;
int noteRedirectRefused(Display*, XErrorEvent* error) {
  if (error->error_code == BadAccess) redirectRefused = true;
  return 0;
}

// Only one client may redirect the root window's children: the window
// manager. Asking for it and letting it go at once tells whether one runs.
bool windowManagerRuns(Display* display) {
  const Window root = DefaultRootWindow(display);
  XErrorHandler previous = XSetErrorHandler(noteRedirectRefused);
  XSelectInput(display, root, SubstructureRedirectMask);
  XSync(display, False);
  XSelectInput(display, root, NoEventMask);
  XSync(display, False);
  XSetErrorHandler(previous);
  return redirectRefused;
}

int refuseWindowManager() {
  std::fprintf(stderr,
               "map_timer: a window manager runs on this display; it puts every window into a "
               "frame of its own, so the program's own mapping cannot be timed here. Run on a "
               "display without one, for example: xvfb-run -a bench/startup.sh\n");
  return 3;
}

// Errors about windows that were destroyed before their damage was watched
// do not matter here.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

double msBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

int main(int argc, char* argv[]) {
  int first = 1;
  double limitSeconds = 10;
  if (argc > 2 && std::strcmp(argv[1], "--timeout") == 0) {
    limitSeconds = std::atof(argv[2]);
    first = 3;
  }
  const bool checkOnly = argc == 2 && std::strcmp(argv[1], "--check-no-window-manager") == 0;
  if (!checkOnly && (argc - first < 2 || limitSeconds <= 0)) {
    std::fprintf(stderr,
                 "usage: %s [--timeout SECONDS] <title> <program> [arguments...]\n"
                 "       %s --check-no-window-manager\n",
                 argv[0], argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "map_timer: no X display (run under xvfb-run -a)\n");
    return 2;
  }
  if (windowManagerRuns(display)) return refuseWindowManager();
  if (checkOnly) return 0;
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    std::fprintf(stderr, "map_timer: the X server has no DAMAGE extension\n");
    return 2;
  }
  XSetErrorHandler(ignoreErrors);
  const char* title = argv[first];
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const auto start = Clock::now();
  const auto deadline = start + std::chrono::duration<double>(limitSeconds);
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[first + 1], argv + first + 1);
    _exit(127);
  }
  Window target = None;
  Clock::time_point mapped, drawn;
  const char* failure = nullptr;
  while (!failure) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      // Every new top-level window is watched from its creation, before
      // anything can be drawn in it.
      if (event.type == CreateNotify) {
        XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
      } else if (event.type == MapNotify && target == None &&
                 hasTitle(display, event.xmap.window, title)) {
        target = event.xmap.window;
        mapped = Clock::now();
      } else if (event.type == damageEvent + XDamageNotify && target != None &&
                 reinterpret_cast<XDamageNotifyEvent&>(event).drawable == target) {
        drawn = Clock::now();
        break;
      }
    }
    if (drawn != Clock::time_point{}) break;
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      std::fprintf(stderr, "map_timer: %s ended before its window \"%s\" %s\n", argv[first + 1],
                   title, target == None ? "was mapped" : "was drawn");
      return 4;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      failure = target == None ? "was not mapped" : "was mapped but nothing was drawn in it";
      break;
    }
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
  }
  if (failure) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    std::fprintf(stderr,
                 "map_timer: the window \"%s\" of %s %s within %g s; the program was ended\n",
                 title, argv[first + 1], failure, limitSeconds);
    return 4;
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));  // let it settle
  const long peak = peakResidentKb(pid);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  XCloseDisplay(display);
  std::printf("%.1f %.1f %ld\n", msBetween(start, mapped), msBetween(start, drawn), peak);
  return 0;
}
