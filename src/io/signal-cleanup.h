#ifndef RELIEF_IO_SIGNAL_CLEANUP_H
#define RELIEF_IO_SIGNAL_CLEANUP_H

#include <string>

namespace relief {

struct CleanupSlot;

// A temporary file to remove should the process be ended by SIGINT, SIGTERM
// or SIGHUP, for as long as this object lives (and once a program has asked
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

// From now on SIGINT, SIGTERM and SIGHUP remove every file noted by a living
// CleanupOnSignal, then end the process as the signal would have, so that
// its exit status tells which it was. A signal that the process ignores
// (under nohup, say) stays ignored. For programs: the library never installs
// a handler by itself.
void removeTemporaryFilesOnSignals();

}  // namespace relief

#endif
