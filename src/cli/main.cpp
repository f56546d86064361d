#include "cli/CommandTable.h"

#include <QCoreApplication>

int main(int argc, char **argv) {
  // Reading, filtering and writing pictures needs no GUI and no screen.
  QCoreApplication app(argc, argv);
  QTextStream out(stdout), err(stderr);
  const int code = parvello::CommandTable::run(app.arguments().mid(1), out, err);
  out.flush();
  err.flush();
  return code;
}
