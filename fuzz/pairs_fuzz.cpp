// Repeat pairs of one genome and maximal matches of two, against the brute
// force of their definition. The first byte chooses: bit 0 both strands,
// bit 1 two genomes, bits 2-4 the least length less one. Every further byte
// is a character of a, c, g, t and now and then n; 0xFF starts a new record,
// and with two genomes 0xFE ends the target's records and starts the
// reference's.
#include <cstdint>
#include <string>
#include <vector>

#include "brute-force-pairs.h"
#include "fuzz-input.h"
#include "pair-texts.h"
#include "relief/pairs/repeat-pairs.h"
#include "relief/pairs/shared-matches.h"

namespace {

const std::size_t kMaxText = 96;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool both = data[0] & 1, two = data[0] & 2;
  const int least = 1 + (data[0] >> 2) % 8;
  std::vector<std::string> targets(1), references(1);
  std::vector<std::string>* records = &targets;
  for (std::size_t i = 1; i < size && i <= kMaxText; ++i) {
    if (data[i] == 0xFF)
      records->emplace_back();
    else if (data[i] == 0xFE && two)
      records = &references;
    else
      records->back() += "acgtacgtn"[data[i] % 9];
  }
  if (!two) {
    const CDAWG graph(pair_texts::graphText(targets, both));
    const auto found =
        findRepeatPairs(graph, ReferenceLayout(pair_texts::lengths(targets), both), least);
    FUZZ_CHECK(pair_texts::tuples(found) ==
               brute_force::pairs(targets, targets, true, both, least));
  } else {
    const CDAWG graph(pair_texts::graphText(references, both));
    const auto found =
        findSharedMatches(graph, ReferenceLayout(pair_texts::lengths(references), both),
                          std::vector<std::string_view>(targets.begin(), targets.end()), least);
    FUZZ_CHECK(pair_texts::tuples(found) ==
               brute_force::pairs(targets, references, false, both, least));
  }
  return 0;
}
