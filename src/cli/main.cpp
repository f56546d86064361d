#include "cli/CommandTable.h"

#include <QApplication>
#include <memory>

int main(int argc, char **argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  // Reading, filtering and writing pictures needs no GUI and no screen;
  // `edit` drives the editor's own screen, offscreen.
  std::unique_ptr<QCoreApplication> app;
  if (parvello::CommandTable::needsWidgets(arguments)) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  QTextStream out(stdout), err(stderr);
  const int code = parvello::CommandTable::run(arguments, out, err);
  out.flush();
  err.flush();
  return code;
}
