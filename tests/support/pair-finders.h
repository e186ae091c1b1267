/*
 * Builds a fresh index of the joined records on each call, runs the matching finder on it and
 * flattens the pairs into tuples. Both finders derive the text and the layout from the same
 * records and strand flag, so positions in one can be read through the other.
 */
#ifndef RELIEF_TESTS_SUPPORT_PAIR_FINDERS_H
#define RELIEF_TESTS_SUPPORT_PAIR_FINDERS_H

// Repeat pairs and shared matches of small genomes over either index of the
// reference's text, the word graph or the suffix array, as tuples to compare
// with the brute force.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brute-force-pairs.h"
#include "pair-texts.h"
#include "relief/pairs/repeat-pairs.h"
#include "relief/pairs/shared-matches.h"
#include "relief/pairs/suffix-array-pairs.h"

namespace pair_finders {

enum class Over { graph, suffix_array };
// A new enumerator has to be added here too; name() and both finders treat whatever is not graph
// as the suffix array.
inline const Over kBoth[] = {Over::graph, Over::suffix_array};
inline const char* name(Over over) { return over == Over::graph ? "word graph" : "suffix array"; }

// The lambda reads text by reference, so text must outlive any use of it.
inline UnmatchableRuns runsOf(const std::string& text) {
  return UnmatchableRuns(static_cast<int>(text.size()),
                         [&text](int k) { return text[static_cast<std::size_t>(k)]; });
}

inline std::vector<brute_force::Pair> repeatPairs(Over over,
                                                  const std::vector<std::string>& records,
                                                  bool both, int least) {
  // With both strands, {"acg", "tt"} gives "acg$tt$cgt$aa", while the layout gets the lengths 3
  // and 2 and the flag.
  const std::string text = pair_texts::graphText(records, both);
  const ReferenceLayout layout(pair_texts::lengths(records), both);
  if (over == Over::graph) return pair_texts::tuples(findRepeatPairs(CDAWG(text), layout, least));
  return pair_texts::tuples(
      findRepeatPairs(SuffixIndex<std::int32_t>(text), runsOf(text), layout, least));
}

inline std::vector<brute_force::Pair> sharedMatches(Over over,
                                                    const std::vector<std::string>& targets,
                                                    const std::vector<std::string>& references,
                                                    bool both, int least) {
  const std::string text = pair_texts::graphText(references, both);
  const ReferenceLayout layout(pair_texts::lengths(references), both);
  // Only the references are indexed; these views point into targets, which must stay unchanged
  // during the search.
  const std::vector<std::string_view> views(targets.begin(), targets.end());
  if (over == Over::graph)
    return pair_texts::tuples(findSharedMatches(CDAWG(text), layout, views, least));
  return pair_texts::tuples(
      findSharedMatches(SuffixIndex<std::int32_t>(text), runsOf(text), layout, views, least));
}

}  // namespace pair_finders

#endif
