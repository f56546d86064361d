#include "services/TerminationSignals.h"

#include "services/ProcessFolder.h"

#include <QCoreApplication>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace parvello {

namespace {

int signalPipe[2] = {-1, -1};
std::atomic<int> received{0};

// Async-signal-safe: one write of one byte.
void onSignal(int signo) {
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(signo);
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
  errno = saved;
}

[[noreturn]] void endBySignal(int signo) {
  ProcessFolder::removeAllLive();
  ::signal(signo, SIG_DFL);
  ::kill(::getpid(), signo);
  ::_exit(128 + signo); // only if the signal could not end the process
}

void watch(TerminationSignals::Response response) {
  for (;;) {
    unsigned char byte = 0;
    const ssize_t n = ::read(signalPipe[0], &byte, 1);
    if (n < 0 && errno == EINTR)
      continue;
    if (n != 1)
      return;
    const int signo = byte;
    QCoreApplication *app = QCoreApplication::instance();
    if (response == TerminationSignals::Response::EndNow || received.exchange(signo) != 0 || !app)
      endBySignal(signo);
    // exit() rather than quit(): a window that asks before closing must not
    // keep the process alive.
    QMetaObject::invokeMethod(
        app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
  }
}

} // namespace

void TerminationSignals::install(Response response) {
  if (signalPipe[0] >= 0 || ::pipe2(signalPipe, O_CLOEXEC) != 0)
    return;
  // A full pipe drops the byte rather than blocking the handler.
  ::fcntl(signalPipe[1], F_SETFL, ::fcntl(signalPipe[1], F_GETFL) | O_NONBLOCK);
  std::thread(watch, response).detach();
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signo : {SIGTERM, SIGINT, SIGHUP})
    ::sigaction(signo, &action, nullptr);
}

int TerminationSignals::finish(int code) {
  if (const int signo = received.load())
    endBySignal(signo);
  return code;
}

} // namespace parvello
