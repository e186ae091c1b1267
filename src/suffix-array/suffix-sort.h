#ifndef RELIEF_SUFFIX_ARRAY_SUFFIX_SORT_H
#define RELIEF_SUFFIX_ARRAY_SUFFIX_SORT_H

#include <cstdint>
#include <string_view>
#include <vector>

// The suffix array of a text, built by Debian's libdivsufsort: the start of
// every suffix, the suffixes in byte order, a suffix that is the beginning
// of another before it. divsufsort takes 32-bit positions, up to 2^31 - 1
// characters; divsufsort64 any length, at twice the memory. Each needs the
// text and the array and little else. Throws std::length_error for a text
// too long for 32-bit positions, std::bad_alloc when memory runs out.
template <class Pos>
std::vector<Pos> sortSuffixes(std::string_view text);

template <>
std::vector<std::int32_t> sortSuffixes(std::string_view text);
template <>
std::vector<std::int64_t> sortSuffixes(std::string_view text);

#endif
