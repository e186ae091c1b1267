#ifndef RELIEF_PAIRS_REPEAT_PAIRS_H
#define RELIEF_PAIRS_REPEAT_PAIRS_H

#include <vector>

#include "relief/sequences/reference-layout.h"
#include "relief/graph/cdawg.h"
#include "relief/tracks/repeat-pair.h"

// The shortest pairs asked for: below it the pairs of a bacterial genome
// run into the millions, most of them chance matches.
constexpr int kLeastPairLength = 20;

// Every maximal repeat pair of at least `min_length` bases in the records of
// a graph's text, laid out as `layout` says: two copies of one word, at
// different places (they may overlap), that cannot both be extended to the
// left or to the right with the copies still equal. A copy holds only the
// bases a, c, g and t; any other character ends it (see match-letters.h).
// With both strands, the inverted pairs too: the second copy is the reverse
// complement of the first, and a word that is its own reverse complement
// pairs with itself. Both copies are given in their records' coordinates,
// the one that starts first (by record, then start) first, and sorted as
// sortRepeatPairs says. Throws std::invalid_argument when the layout does
// not fit the graph's text.
std::vector<RepeatPair> findRepeatPairs(const CDAWG& graph, const ReferenceLayout& layout,
                                        int min_length);

#endif
