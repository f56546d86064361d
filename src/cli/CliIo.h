#pragma once

#include "cli/CliCommand.h"
#include "pixels/Image.h"

#include <QTextStream>

#include <optional>

namespace parvello {

// Files and messages for the command-line tools: reads pictures with clear
// errors, refuses an output that would replace an input, writes atomically.
class CliIo {
public:
  CliIo(QTextStream &out, QTextStream &err) : out_(out), err_(err) {}

  QTextStream &out() { return out_; }

  // Whether an existing read-only output may be replaced (--force).
  void setReplaceReadOnly(bool replace) { replaceReadOnly_ = replace; }

  // Prints "parvello-cli: message" to the error stream and returns code.
  int fail(int code, const QString &message);

  // The picture at path, or nothing after printing why (role names it in
  // the message: "input", "mask", ...).
  std::optional<Image> read(const QString &path, const QString &role);

  // A picture named in the asset folder ("Parvello3", "Bokeh2") or, when
  // nameOrPath names a file, that file. An unknown name is a usage error.
  std::optional<Image> readAsset(const QString &nameOrPath, const QString &role, int *code);

  // ExitOk when `output` can be written: a known picture format by its
  // suffix, not the same file as any of `inputs`, and missing or a regular
  // file (links followed: a link's target is replaced) that is writable
  // unless read-only files may be replaced. Else prints and returns the exit
  // code.
  int checkOutput(const QString &output, const QStringList &inputs);

  // Writes image to path (see PhotoEncoder) through a hidden temporary file
  // that replaces path only when complete (see StagedFile); a failure names
  // the file system's reason.
  int write(const Image &image, const QString &path);

private:
  QTextStream &out_;
  QTextStream &err_;
  bool replaceReadOnly_ = false;
};

} // namespace parvello
