#ifndef RELIEF_DRIVER_COLLECTION_RUN_H
#define RELIEF_DRIVER_COLLECTION_RUN_H

#include "relief/driver/relief-options.h"

// A run over every record of both files (--all-records) or over many
// targets (--out-dir): one graph of the reference, every target record
// scanned against it by `threads` workers, and each target's files written
// as a run of that one pair would write them, whatever finishes first.
// Returns the exit status after a usage fault (2, with its message on
// standard error) or a complete run (0); throws std::runtime_error naming
// the file for an input or output that fails, leaving no partial file.
int runCollection(const ReliefOptions& options);

#endif
