/*
 * Translates positions in the joined reference text into places within single records. The
 * constructor turns record lengths into ascending starts, which locate bisects; it first shifts
 * reverse positions back onto the forward half, whose layout is the same.
 */
#include "relief/sequences/reference-layout.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

ReferenceLayout::ReferenceLayout(std::vector<int> record_lengths, bool both)
    : lengths(std::move(record_lengths)), both_strands(both) {
  long long at = 0;
  for (const int length : lengths) {
    // Ends before a start overflows int; textLength is then over the limit too, so the check below
    // throws.
    if (at > std::numeric_limits<int>::max()) break;
    starts.push_back(static_cast<int>(at));
    at += length + 1;
  }
  if (textLength() > std::numeric_limits<int>::max())
    throw std::length_error("the reference is too long for 32-bit text positions");
  forward_end = static_cast<int>(std::max<long long>(at - 1, 0));
}

long long ReferenceLayout::textLength() const {
  if (lengths.empty()) return 0;
  long long forward = static_cast<long long>(lengths.size()) - 1;
  for (const int length : lengths) forward += length;
  return both_strands ? 2 * forward + 1 : forward;
}

int ReferenceLayout::reverseStart(int record) const {
  return forward_end + 1 + forwardStart(record);
}

ReferenceLayout::Place ReferenceLayout::locate(int start, int length) const {
  const bool reverse = isReverse(start);
  const int forward = reverse ? start - forward_end - 1 : start;
  const auto after = std::upper_bound(starts.begin(), starts.end(), forward);
  const int record = static_cast<int>(after - starts.begin()) - 1;
  const int offset = forward - starts[static_cast<std::size_t>(record)];
  // Lengths 4 and 3 give forward_end 8; start 10, length 2 is then record 0, offset 1, reverse,
  // and its place starts at 4 - 1 - 2 = 1.
  return {record, reverse ? recordLength(record) - offset - length : offset, reverse};
}
