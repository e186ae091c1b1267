#ifndef RELIEF_TESTS_SUPPORT_RECORD_SPANS_H
#define RELIEF_TESTS_SUPPORT_RECORD_SPANS_H

#include <string>
#include <utility>
#include <vector>

#include "relief/tracks/record-span.h"

// Records of the given names and lengths, laid end to end from position 0.
inline std::vector<RecordSpan> endToEnd(const std::vector<std::pair<std::string, int>>& records) {
  std::vector<RecordSpan> spans;
  int start = 0;
  for (const auto& [name, length] : records) {
    spans.push_back({name, start, length});
    start += length;
  }
  return spans;
}

#endif
