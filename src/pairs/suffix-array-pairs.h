#ifndef RELIEF_PAIRS_SUFFIX_ARRAY_PAIRS_H
#define RELIEF_PAIRS_SUFFIX_ARRAY_PAIRS_H

#include <cstdint>
#include <string_view>
#include <vector>

#include "relief/pairs/match-letters.h"
#include "relief/sequences/reference-layout.h"
#include "relief/suffix-array/suffix-index.h"
#include "relief/tracks/repeat-pair.h"

// The pairs of repeat-pairs.h and shared-matches.h, the same pairs in the
// same order, over the suffix array of the reference's text instead of its
// word graph: `index` of that text, `runs` its characters that match
// nothing, `layout` its records.
//
// Repeat pairs. The suffix tree's internal nodes are the LCP intervals,
// walked bottom-up (lcp-intervals.h). Two suffixes in different children of
// a node share exactly the node's depth, so their copies of that length
// cannot both be extended to the right; they cannot both be extended to the
// left when the letters before them differ. Each node keeps its suffixes in
// lists by the class of the letter before them and by strand, and as each
// child joins, its lists are paired with those of the children before it,
// list by list, only where the classes differ: the cost is O(n) for the
// walk and O(1) for each pair found. A node whose word holds a character
// that matches nothing ("dirty") gives its pairs at the highest such node,
// at the length of the bases before that character, and none across its
// children (see repeat-pairs.cpp).
//
// Shared matches. The matching statistics of each target record (one
// occurrence is enough, only bases match) give, for each target start j,
// the longest word starting there that the reference holds, of length m,
// and its interval: the copies in that interval share exactly m bases with
// the target, and those in the other children of each node above share the
// node's depth. A start whose interval is one suffix, with no node of at
// least min_length above, is paired there and then; the others hang at
// their interval during the same bottom-up walk and are paired like the
// suffixes of a child, target against reference only.
std::vector<RepeatPair> findRepeatPairs(const SuffixIndex<std::int32_t>& index,
                                        const UnmatchableRuns& runs, const ReferenceLayout& layout,
                                        int min_length);

std::vector<RepeatPair> findSharedMatches(const SuffixIndex<std::int32_t>& index,
                                          const UnmatchableRuns& runs,
                                          const ReferenceLayout& layout,
                                          const std::vector<std::string_view>& targets,
                                          int min_length);

// For the reference against itself (`self`), its repeat pairs; otherwise the
// shared matches of the target's records.
std::vector<RepeatPair> findTargetPairs(const SuffixIndex<std::int32_t>& index,
                                        const UnmatchableRuns& runs, const ReferenceLayout& layout,
                                        bool self, const std::vector<std::string_view>& targets,
                                        int min_length);

#endif
