#ifndef RELIEF_TESTS_SUPPORT_BRUTE_FORCE_SILHOUETTE_H
#define RELIEF_TESTS_SUPPORT_BRUTE_FORCE_SILHOUETTE_H

// The silhouette and the records of a small target straight from their
// definition, by counting occurrences in the reference; no word graph, no
// matching statistics.
//
// A word ending at target position i counts when it holds no 'n', occurs at
// least twice in the reference, and either nothing continues it (the end of
// the target, or an 'n': an unknown base) or its extension by the target's
// next character occurs fewer times. Words of one length range with the same
// end positions in the reference are one record, named by the longest of
// them that ends at i.

#include <algorithm>
#include <string>
#include <vector>

namespace brute_force {

// End positions of the occurrences of target[begin, end) in the reference.
inline std::vector<int> endPositions(const std::string& reference, const std::string& target,
                                     int begin, int end) {
  std::vector<int> out;
  const int length = end - begin;
  for (int last = length - 1; last < static_cast<int>(reference.size()); ++last)
    if (reference.compare(static_cast<std::size_t>(last - length + 1),
                          static_cast<std::size_t>(length), target, static_cast<std::size_t>(begin),
                          static_cast<std::size_t>(length)) == 0)
      out.push_back(last);
  return out;
}

struct Record {
  int start, end, height, frequency;  // end is half-open, as in the records file
};

struct Scan {
  std::vector<int> silhouette;
  std::vector<Record> records;  // in target order, longest first within a position
};

// Both sequences lowercased; the reference holds no '$'.
inline Scan scan(const std::string& reference, const std::string& target) {
  const int n = static_cast<int>(target.size());
  Scan result{std::vector<int>(target.size(), 1), {}};
  for (int i = 0; i < n; ++i) {
    // The words ending at i, longest first, grouped by their end positions.
    std::vector<int> lengths;
    std::vector<std::vector<int>> ends;
    for (int length = 1; length <= i + 1 && target[static_cast<std::size_t>(i - length + 1)] != 'n';
         ++length) {
      std::vector<int> at = endPositions(reference, target, i - length + 1, i + 1);
      if (at.empty()) break;
      lengths.push_back(length);
      ends.push_back(std::move(at));
    }
    const bool continues = i + 1 < n && target[static_cast<std::size_t>(i) + 1] != 'n';
    int raised = 0;
    for (int k = static_cast<int>(lengths.size()) - 1; k >= 0; --k) {
      const auto index = static_cast<std::size_t>(k);
      if (k + 1 < static_cast<int>(lengths.size()) && ends[index + 1] == ends[index]) continue;
      const int frequency = static_cast<int>(ends[index].size());
      if (frequency < 2) continue;
      if (continues &&
          static_cast<int>(endPositions(reference, target, i - lengths[index] + 1, i + 2).size()) ==
              frequency)
        continue;
      const int height = lengths[index];
      result.records.push_back({i - height + 1, i + 1, height, frequency});
      raised = std::max(raised, height);
    }
    for (int j = 0; j < raised; ++j)
      result.silhouette[static_cast<std::size_t>(i - j)] =
          std::max(result.silhouette[static_cast<std::size_t>(i - j)], raised);
  }
  return result;
}

}  // namespace brute_force

#endif
