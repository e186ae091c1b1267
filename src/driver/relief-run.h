#ifndef RELIEF_DRIVER_RELIEF_RUN_H
#define RELIEF_DRIVER_RELIEF_RUN_H

#include "relief/driver/relief-options.h"

// A run of relief: one index of the reference, every target record scanned
// against it by `threads` workers, and each target's files written as a run
// of that one pair would write them, whatever finishes first. The run of
// one record against one record (no --all-records, no --out-dir) takes the
// same path and says what it does in its own words: "Done reading the ...",
// "Target and source of size ...", "Dawg built.. " (or "Suffix array
// built.."), "Saving ..." and "Silhouett saved...". Returns the exit status after a usage fault (2,
// with its message on standard error) or a complete run (0); throws std::runtime_error naming the
// file for an input or output that fails, leaving no partial file.
int runRelief(const ReliefOptions& options);

#endif
