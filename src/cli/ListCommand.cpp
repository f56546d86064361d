/*
 * Builds the list command's text from the operation registry. A header explains how to run
 * operations. Then each operation shows its name and summary, followed by a padded table of its
 * parameters. Each row holds the name, a kind (picture, integer or number), whether the parameter
 * is required or its default, its range and its summary. An operation with no parameters gets a
 * single placeholder line instead of a table.
 */
#include "cli/ListCommand.h"

#include "cli/CliIo.h"
#include "pixels/OperationRegistry.h"

#include <QLocale>

#include <algorithm>

namespace parvello {

namespace {

QString kind(const OperationParameter &p) {
  if (p.type == ParameterValue::Type::Image)
    return QStringLiteral("picture");
  return p.whole ? QStringLiteral("integer") : QStringLiteral("number");
}

// Defaults print in their shortest form, so 0.5 reads "default 0.5" and 2 reads "default 2".
QString defaultText(const OperationParameter &p) {
  return p.isRequired()
             ? QStringLiteral("required")
             : QStringLiteral("default %1")
                   .arg(QString::number(p.defaultValue, 'g', QLocale::FloatingPointShortest));
}

QString rangeText(const OperationParameter &p) {
  return p.type == ParameterValue::Type::Image ? QString() : p.rangeText();
}

// Parameters as a table, each column as wide as its widest entry.
QString table(const std::vector<OperationParameter> &parameters) {
  // The cells are built twice. The first pass finds each column's widest entry and the second pads
  // every cell to it. A column that is empty in every row stays zero wide but still gets its
  // two-space gap.
  qsizetype widths[4] = {};
  for (const OperationParameter &p : parameters) {
    const QString cells[4] = {p.name, kind(p), defaultText(p), rangeText(p)};
    for (int i = 0; i < 4; ++i)
      widths[i] = std::max(widths[i], cells[i].size());
  }
  QString out;
  for (const OperationParameter &p : parameters) {
    const QString cells[4] = {p.name, kind(p), defaultText(p), rangeText(p)};
    out += QStringLiteral("    ");
    for (int i = 0; i < 4; ++i)
      out += cells[i].leftJustified(widths[i]) + QStringLiteral("  ");
    out += p.summary + '\n';
  }
  return out;
}

int run(const QStringList &, CliIo &io) {
  io.out() << ListCommand::text();
  return ExitOk;
}

} // namespace

QString ListCommand::text() {
  QString out = QStringLiteral(
      "Operations, run with: parvello-cli run OPERATION IN OUT [NAME=VALUE...]\n"
      "A picture parameter takes a file or the name of a picture in the asset folder;\n"
      "a number not given takes its default.\n");
  for (const Operation &op : OperationRegistry::all()) {
    out += QStringLiteral("\n%1\n    %2\n").arg(op.name, op.summary);
    out += op.parameters.empty() ? QStringLiteral("    (no parameters)\n") : table(op.parameters);
  }
  return out;
}

CliCommand ListCommand::command() {
  return {"list", "", "every operation with its parameters: kind, default, range and summary", 0,
          run};
}

} // namespace parvello
