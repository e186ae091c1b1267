#ifndef RELIEF_SUFFIX_ARRAY_LCP_ARRAY_H
#define RELIEF_SUFFIX_ARRAY_LCP_ARRAY_H

#include <string_view>
#include <vector>

#include "relief/suffix-array/narrow-array.h"

// The LCP array of a text and its suffix array: entry r (0 < r < n) the
// length of the longest common prefix of suffixes r - 1 and r in the
// array's order, and entries 0 and n zero, so that every run of entries of
// at least some length is bounded by smaller ones on both sides. In the
// narrowest width that holds the longest.
//
// Built by the Phi method (Kärkkäinen, Manzini and Puglisi 2009): in text
// order each suffix is compared with the one before it in the array, and
// since that common prefix shrinks by at most one from one text position to
// the next, all the comparisons take O(n) character steps together. One
// array of positions is needed besides the suffix array, overwritten in
// place by the permuted LCP values, then read out in the array's order.
template <class Pos>
NarrowArray lcpArray(std::string_view text, const HeldArray<Pos>& suffixes);

#endif
