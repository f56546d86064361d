#include "cli/CommandTable.h"
#include "editor/HistoryStore.h"
#include "services/TerminationSignals.h"

#include <QApplication>
#include <memory>

int main(int argc, char **argv) {
  using namespace parvello;
  // The commands run without an event loop: a signal ends the process at once.
  TerminationSignals::install(TerminationSignals::Response::EndNow);
  HistoryStore::sweepAbandoned();
  QStringList arguments;
  for (int i = 1; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  // Reading, filtering and writing pictures needs no GUI and no screen;
  // `edit` drives the editor's own screen, offscreen.
  std::unique_ptr<QCoreApplication> app;
  if (CommandTable::needsWidgets(arguments)) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  QTextStream out(stdout), err(stderr);
  const int code = CommandTable::run(arguments, out, err);
  out.flush();
  err.flush();
  return code;
}
