#ifndef RELIEF_TESTS_SUPPORT_UNKNOWN_BASES_H
#define RELIEF_TESTS_SUPPORT_UNKNOWN_BASES_H

// Whether the word graph's scan takes an 'n' of the target for an unknown
// base: no word runs through it, and a word followed by one counts. The
// suffix array's scan does; the graph's scan gives the same silhouettes for
// a target with an 'n' once it does too, and until then the two are
// compared on targets without one.

#include <string>
#include <vector>

#include "relief/graph/cdawg.h"
#include "relief/scan/relief-scan.h"

namespace unknown_bases {

// A repeat of 20 bases whose two copies are each followed by "nn", scanned
// against itself: 20 over the copies under that rule, at most 5 without.
inline const char kRepeatBeforeNs[] = "ttttacgttgcaagcttacggatcnngggcccacgttgcaagcttacggatcnnaaaa";

inline bool graphScanSeesThem() {
  const std::string text = kRepeatBeforeNs;
  const CDAWG graph(text);
  std::vector<int> silhouette(text.size());
  ScanSettings quiet;
  scanTarget(graph, text + "$", silhouette.data(), nullptr, quiet);
  return silhouette[4] == 20;
}

}  // namespace unknown_bases

#endif
