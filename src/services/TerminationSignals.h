#pragma once

namespace parvello {

// Ends the process tidily on SIGTERM, SIGINT and SIGHUP, so that no private
// temporary folder (ProcessFolder) is left behind. The handler only writes
// the signal's number to a pipe; a watcher thread reads it and either ends
// every event loop, after which main shuts down as usual and calls finish(),
// or, for a process that works without an event loop, removes the folders
// and ends the process at once. A second signal always ends it at once. The
// process ends by the same signal, so its parent sees why.
class TerminationSignals {
public:
  enum class Response {
    QuitEventLoop, // the app: its event loops end, then its ordinary shutdown
    EndNow         // the command-line tool: the folders go, the process ends
  };

  // Call once, early in main.
  static void install(Response response);

  // What main returns: `code`, unless a signal ended the event loop; then the
  // process ends by that signal once the temporary folders are gone.
  static int finish(int code);
};

} // namespace parvello
