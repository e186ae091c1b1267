#ifndef RELIEF_IO_SIGNAL_CLEANUP_H
#define RELIEF_IO_SIGNAL_CLEANUP_H

#include <string>

namespace relief {

struct CleanupSlot;

// A temporary file to remove should the process be ended by a signal, for as
// long as this object lives (and once a program has asked
// for it with removeTemporaryFilesOnSignals). The path is copied where a
// signal handler can reach it without allocating or locking; the file itself
// is neither made nor removed here.
class CleanupOnSignal {
 public:
  explicit CleanupOnSignal(const std::string& path);
  CleanupOnSignal(const CleanupOnSignal&) = delete;
  CleanupOnSignal& operator=(const CleanupOnSignal&) = delete;
  ~CleanupOnSignal();

 private:
  CleanupSlot* slot;
};

// From now on every signal whose default action ends the process (SIGINT,
// SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGABRT, SIGSEGV, SIGXFSZ, the
// real-time signals ...) removes every file noted by a living
// CleanupOnSignal, then ends the process as the signal would have, so that
// its exit status tells which it was. A signal that the process ignores
// (SIGHUP under nohup, say) stays ignored, and one that already has a
// handler (a sanitizer's) keeps it. For programs: the library never installs
// a handler by itself.
void removeTemporaryFilesOnSignals();

}  // namespace relief

#endif
