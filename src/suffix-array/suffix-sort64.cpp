// Apart from suffix-sort.cpp: the two headers of libdivsufsort define the
// same type names differently.
#include <divsufsort64.h>

#include "relief/suffix-array/suffix-sort.h"

template <>
std::vector<std::int64_t> sortSuffixes(std::string_view text) {
  std::vector<std::int64_t> suffixes(text.size());
  if (text.empty()) return suffixes;
  if (divsufsort64(reinterpret_cast<const sauchar_t*>(text.data()), suffixes.data(),
                   static_cast<saidx64_t>(text.size())) != 0)
    throw std::bad_alloc();
  return suffixes;
}
