#ifndef RELIEF_FIND_FIND_OPTIONS_H
#define RELIEF_FIND_FIND_OPTIONS_H

#include <cstddef>
#include <string>

#include "relief/cli/command-line.h"

// What the command line asks of relief-find.
struct FindOptions {
  std::string reference_path;
  std::string queries_path;
  std::string output_path = "-";  // "-" for standard output
  int mismatches = 0;
  std::size_t max_hits = 0;  // per query; 0 for no limit
  bool both_strands = false;
  bool quiet = false;

  bool help = false;
  bool version = false;
};

// Throws UsageError (command-line.h) for a command line relief-find cannot
// run.
FindOptions parseFindOptions(int argc, const char* const* argv);

extern const char* const kFindUsage;

#endif
