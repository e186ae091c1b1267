/*
 * Picks the known name with the smallest edit distance to a given one, within a limit that
 * tightens for short input.
 */
#include "relief/cli/option-hint.h"

#include <algorithm>

namespace {

// Edits between a and b, an adjacent swap counting as one (optimal string
// alignment distance).
std::size_t editDistance(std::string_view a, std::string_view b) {
  const std::size_t width = b.size() + 1;
  // Cell i * width + j holds the distance between the first i characters of a and the first j of
  // b.
  std::vector<std::size_t> d((a.size() + 1) * width);
  for (std::size_t i = 0; i <= a.size(); ++i) d[i * width] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i)
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t& at = d[i * width + j];
      at = std::min({d[(i - 1) * width + j] + 1, d[i * width + j - 1] + 1,
                     d[(i - 1) * width + j - 1] + (a[i - 1] != b[j - 1])});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        at = std::min(at, d[(i - 2) * width + j - 2] + 1);
    }
  return d.back();
}

}  // namespace

std::string nearestName(std::string_view given, const std::vector<std::string>& known) {
  constexpr std::size_t kMostEdits = 2;
  std::string nearest;
  // This bound is exclusive: three characters such as "-kk" give min(3, 2) = 2, so one edit at
  // most, and from five characters on two edits pass.
  std::size_t best = std::min(kMostEdits + 1, (given.size() + 1) / 2);
  for (const std::string& name : known) {
    const std::size_t edits = editDistance(given, name);
    if (edits < best) {
      best = edits;
      nearest = name;
    }
  }
  return nearest;
}
