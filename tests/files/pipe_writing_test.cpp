// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a sheet into a named pipe whose reader, a thread of this test,
// reads it all, goes away early, or never reads: the write ends in every
// case, as a success or a "Save Failed" message, and the program lives on.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "file_fixtures.h"
#include "files/sheet_writer.h"

using namespace sumbreeze;
using namespace sumbreeze::test;
using namespace std::chrono_literals;

namespace {

// The far end of a named pipe, run by a thread of the test. It opens the pipe
// at once, so that a writer finds a reader, and then reads all until the
// writer closes, or reads `take` bytes and closes its end (the reader goes
// away), or holds the pipe open without reading until it is destroyed.
class PipeReader {
 public:
  enum class Then { ReadAll, Close, Stall };

  PipeReader(const QString& path, Then then, std::size_t take = 0)
      : fd_(::open(path.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    if (fd_ >= 0) thread_ = std::thread([this, then, take] { run(then, take); });
  }
  PipeReader(const PipeReader&) = delete;
  PipeReader& operator=(const PipeReader&) = delete;
  ~PipeReader() { finish(); }

  bool opened() const { return fd_ >= 0; }

  // The pipe holds all it can: a writer now waits for this reader.
  bool full() const {
    int held = 0;
    const int capacity = ::fcntl(fd_, F_GETPIPE_SZ);
    return capacity > 0 && ::ioctl(fd_, FIONREAD, &held) == 0 && held >= capacity;
  }

  // Waits until the reader is done (a stalling one stops now); the bytes it
  // read.
  std::size_t finish() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return received_;
  }

 private:
  void run(Then then, std::size_t take) {
    char buffer[65536];
    while (!(stop_ && then != Then::ReadAll)) {
      if (then == Then::Stall) {
        std::this_thread::sleep_for(5ms);
        continue;
      }
      pollfd ready{fd_, POLLIN, 0};
      if (::poll(&ready, 1, 10) <= 0) continue;
      if (then == Then::Close && received_ >= take) break;
      const std::size_t wanted =
          then == Then::Close ? std::min(take - received_, sizeof buffer) : sizeof buffer;
      const ssize_t n = ::read(fd_, buffer, wanted);
      if (n > 0) {
        received_ += std::size_t(n);
      } else if (n == 0 && received_ > 0) {
        break;  // the writer has closed its end
      } else {
        std::this_thread::sleep_for(1ms);  // no writer yet
      }
    }
    ::close(fd_);
  }

  int fd_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::size_t received_ = 0;
};

// A sheet far larger than a pipe holds (64 KiB), so the writer must wait for
// the reader.
FileWrite largeWrite(const QString& path, bool replace) {
  SheetWindowState window{longSheet(4000), "", 1};
  return PrepareFileWrite(replace ? FileCommand::SaveAs : FileCommand::AppendTo, window,
                          path.toStdString());
}

bool isPipe(const QString& path) {
  struct stat status = {};
  return ::lstat(path.toLocal8Bit().constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

bool sigpipeBlocked() {
  sigset_t mask;
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  return sigismember(&mask, SIGPIPE) == 1;
}

bool sigpipePending() {
  sigset_t pending;
  sigpending(&pending);
  return sigismember(&pending, SIGPIPE) == 1;
}

}  // namespace

class PipeWritingTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  QString pipe_;

 private slots:
  void init() {
    pipe_ = dir_.filePath(QStringLiteral("pipe.txt"));
    QFile::remove(pipe_);
    QCOMPARE(::mkfifo(pipe_.toLocal8Bit().constData(), 0666), 0);
  }

  // A reader that takes everything gets every byte, however often the writer
  // had to wait for room.
  void readerTakesAll_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("Save As...") << true;
    QTest::newRow("Append To...") << false;
  }
  void readerTakesAll() {
    QFETCH(bool, replace);
    PipeReader reader(pipe_, PipeReader::Then::ReadAll);
    QVERIFY(reader.opened());
    const FileWrite write = largeWrite(pipe_, replace);
    QCOMPARE(shown(RunFileWrite(write)), shown(std::nullopt));
    QCOMPARE(reader.finish(), write.bytes.size());
    QVERIFY(isPipe(pipe_));  // still the pipe, not a file in its place
  }

  // A reader that goes away before the end makes the write fail with the
  // system's reason. The write raised SIGPIPE, which would have ended the
  // test program; the thread that wrote has its signal mask back as it was and
  // no SIGPIPE waiting for it. On a worker thread too, as the windows run it.
  void readerGoesAway_data() {
    QTest::addColumn<bool>("replace");
    QTest::addColumn<int>("take");
    QTest::addColumn<bool>("worker");
    QTest::newRow("Save As..., 100 bytes read") << true << 100 << false;
    QTest::newRow("Append To..., 100 bytes read") << false << 100 << false;
    QTest::newRow("Save As..., nothing read") << true << 0 << false;
    QTest::newRow("Save As... on a worker thread") << true << 100 << true;
    QTest::newRow("Append To... on a worker thread") << false << 0 << true;
  }
  void readerGoesAway() {
    QFETCH(bool, replace);
    QFETCH(int, take);
    QFETCH(bool, worker);
    PipeReader reader(pipe_, PipeReader::Then::Close, std::size_t(take));
    QVERIFY(reader.opened());
    const FileWrite write = largeWrite(pipe_, replace);

    struct Outcome {
      std::optional<Message> message;
      bool blockedBefore = false, blockedAfter = false, pendingAfter = false;
    } outcome;
    auto run = [&] {
      outcome.blockedBefore = sigpipeBlocked();
      outcome.message = RunFileWrite(write);
      outcome.blockedAfter = sigpipeBlocked();
      outcome.pendingAfter = sigpipePending();
    };
    if (worker) {
      std::thread(run).join();
    } else {
      run();
    }
    QCOMPARE(shown(outcome.message), failure(pipe_, QStringLiteral("Broken pipe")));
    QCOMPARE(outcome.blockedAfter, outcome.blockedBefore);
    QVERIFY(!outcome.pendingAfter);
    QCOMPARE(reader.finish(), std::size_t(take));
  }

  // A reader that holds the pipe open and never reads: the write fails once
  // nothing was taken for the stall limit, which is five seconds unless the
  // writer's owner says otherwise.
  void readerNeverReads_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("Save As...") << true;
    QTest::newRow("Append To...") << false;
  }
  void readerNeverReads() {
    QFETCH(bool, replace);
    QCOMPARE(WriteControl{}.stallLimit, 5000ms);

    PipeReader reader(pipe_, PipeReader::Then::Stall);
    QVERIFY(reader.opened());
    QCOMPARE(shown(RunFileWrite(largeWrite(pipe_, replace), {nullptr, 300ms, {}, {}, {}, {}})),
             failure(pipe_, QStringLiteral(
                                "The other end stopped reading: it took nothing for 0.3 seconds")));
  }

  // The program quitting while a write waits for a reader that does not read:
  // the write gives up at once, long before its stall limit, whether it was
  // already waiting or not yet begun.
  void cancelledWhileWaiting_data() {
    QTest::addColumn<bool>("replace");
    QTest::addColumn<bool>("waiting");  // false: before the write begins
    QTest::newRow("Save As..., while waiting") << true << true;
    QTest::newRow("Append To..., while waiting") << false << true;
    QTest::newRow("Save As..., before it begins") << true << false;
  }
  void cancelledWhileWaiting() {
    QFETCH(bool, replace);
    QFETCH(bool, waiting);
    PipeReader reader(pipe_, PipeReader::Then::Stall);
    QVERIFY(reader.opened());
    std::atomic<bool> cancelled{!waiting};
    std::thread quit([&cancelled, &reader, waiting] {
      if (!waiting) return;
      // Cancelled once the write waits for room; a write that never fills
      // the pipe shows in the message.
      const auto giveUp = std::chrono::steady_clock::now() + 10s;
      while (!reader.full() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(1ms);
      }
      cancelled = true;
    });
    const auto shownMessage =
        shown(RunFileWrite(largeWrite(pipe_, replace), {&cancelled, 600s, {}, {}, {}, {}}));
    quit.join();
    QCOMPARE(shownMessage, failure(pipe_, QStringLiteral("The write was cancelled")));
  }
};

QTEST_APPLESS_MAIN(PipeWritingTest)
#include "pipe_writing_test.moc"
