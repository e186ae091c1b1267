#ifndef RELIEF_TESTS_SUPPORT_PAIR_TEXTS_H
#define RELIEF_TESTS_SUPPORT_PAIR_TEXTS_H

// Texts for the tests of repeat pairs and shared matches: small random
// genomes full of what makes pairs hard (copies, inverted copies, tandem
// runs, overlapping copies, characters that match nothing), and the text of
// the graph relief builds over a set of records.

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "brute-force-pairs.h"
#include "relief/sequences/reverse-complement.h"
#include "relief/tracks/repeat-pair.h"

namespace pair_texts {

// The records, then with both strands their reverse complements, joined by '$'.
inline std::string graphText(const std::vector<std::string>& records, bool both_strands) {
  std::string text;
  for (std::size_t k = 0; k < records.size(); ++k) text += (k ? "$" : "") + records[k];
  if (both_strands)
    for (std::size_t k = 0; k < records.size(); ++k) text += "$" + reverseComplement(records[k]);
  return text;
}

inline std::vector<int> lengths(const std::vector<std::string>& records) {
  std::vector<int> out;
  for (const std::string& r : records) out.push_back(static_cast<int>(r.size()));
  return out;
}

inline std::vector<brute_force::Pair> tuples(const std::vector<RepeatPair>& pairs) {
  std::vector<brute_force::Pair> out;
  for (const RepeatPair& p : pairs)
    out.emplace_back(p.record1, p.start1, p.record2, p.start2, p.inverted, p.length);
  return out;
}

inline std::string randomBases(std::mt19937& random, std::size_t length) {
  std::string s(length, 'a');
  for (char& c : s) c = "acgt"[random() % 4];
  return s;
}

// Pieces of random bases, copies and inverted copies of what came before
// (some with a changed base), tandem runs, and now and then an n or an r.
inline std::string randomGenome(std::mt19937& random, std::size_t length) {
  std::string s;
  const auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  while (s.size() < length) {
    const std::size_t kind = pick(10);
    if (kind < 3 || s.size() < 4) {
      s += randomBases(random, 1 + pick(8));
    } else if (kind < 7) {
      const std::size_t start = pick(s.size()), size = 2 + pick(14);
      std::string copy = s.substr(start, size);
      if (kind == 5) copy = reverseComplement(copy);
      if (kind == 6 && !copy.empty()) copy[pick(copy.size())] = "acgt"[pick(4)];
      s += copy;
    } else if (kind < 9) {
      const std::string unit = randomBases(random, 1 + pick(3));
      for (std::size_t k = 2 + pick(8); k > 0; --k) s += unit;
    } else {
      s += pick(3) ? "n" : "r";
    }
  }
  s.resize(length);
  return s;
}

inline std::vector<std::string> randomRecords(std::mt19937& random, std::size_t most,
                                              std::size_t longest) {
  std::vector<std::string> records(1 + static_cast<std::size_t>(random() % most));
  for (std::string& r : records)
    r = randomGenome(random, static_cast<std::size_t>(random() % (longest + 1)));
  return records;
}

}  // namespace pair_texts

#endif
