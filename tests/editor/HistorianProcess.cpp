// A process that keeps editor history on disk and then waits, started the
// way the app ("app": an event loop) or the command-line tool ("cli": work
// without one) starts: the tests end it by signals and check what is left in
// the temporary folder.
#include "editor/HistoryStore.h"
#include "services/TerminationSignals.h"

#include <QCoreApplication>
#include <QImage>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <vector>

using namespace parvello;

int main(int argc, char **argv) {
  const bool app = argc == 2 && std::strcmp(argv[1], "app") == 0;
  if (argc != 2 || (!app && std::strcmp(argv[1], "cli") != 0)) {
    std::fprintf(stderr, "usage: parvello-test-historian app|cli\n");
    return 1;
  }
  TerminationSignals::install(app ? TerminationSignals::Response::QuitEventLoop
                                  : TerminationSignals::Response::EndNow);
  HistoryStore::sweepAbandoned();
  QCoreApplication application(argc, argv);
  int code = 0;
  {
    HistoryStore store;
    store.setBudgetBytes(1); // every state but the newest goes to disk
    std::vector<HistoryImage> states;
    for (int i = 0; i < 3; ++i) {
      QImage pixels(60, 40, QImage::Format_ARGB32_Premultiplied);
      pixels.fill(qRgb(40 * i, 100, 200));
      states.push_back(store.record(Image(pixels)));
    }
    std::printf("spilled\n");
    std::fflush(stdout);
    if (app)
      code = QCoreApplication::exec();
    else
      for (;;)
        QThread::msleep(20); // busy, as a command is
  }
  return TerminationSignals::finish(code);
}
