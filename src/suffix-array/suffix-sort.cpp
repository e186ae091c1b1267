/*
 * Sorts the suffixes of a text into 32-bit positions with divsufsort, after turning away texts
 * whose length its index type cannot hold.
 */
#include "relief/suffix-array/suffix-sort.h"

#include <divsufsort.h>

#include <limits>
#include <stdexcept>

template <>
std::vector<std::int32_t> sortSuffixes(std::string_view text) {
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<saidx_t>::max()))
    throw std::length_error("a text of more than 2^31 - 1 characters needs 64-bit positions");
  std::vector<std::int32_t> suffixes(text.size());
  // No suffixes to sort, so the empty array is already the answer.
  if (text.empty()) return suffixes;
  if (divsufsort(reinterpret_cast<const sauchar_t*>(text.data()), suffixes.data(),
                 static_cast<saidx_t>(text.size())) != 0)
    throw std::bad_alloc();  // its only failure once the arguments are valid
  return suffixes;
}
