/*
 * Packs each query's name, folded bases and optional reverse complement into one string, with an
 * entry of offset and lengths to find them again. readQueries pulls records from a QueryReader,
 * checks their letters against the reference and their length against the mismatch budget, and
 * passes them to add, which itself checks only that counts and sizes fit 32 bits.
 */
#include "relief/find/query-set.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "relief/sequences/reverse-complement.h"
#include "relief/find/query-reader.h"

namespace {

// A character as a message shows it: printable ones as they are.
std::string shown(char c) {
  // Without the cast, a byte above 0x7f could be negative and print as more than two hex digits.
  const unsigned char u = static_cast<unsigned char>(c);
  if (u >= 0x20 && u < 0x7f) return std::string("'") + c + "'";
  char code[8];
  std::snprintf(code, sizeof code, "0x%02x", u);
  return code;
}

}  // namespace

void QuerySet::add(const std::string& name, const std::string& bases) {
  // Sites and entries keep these in 32 bits.
  constexpr std::size_t kMost = std::numeric_limits<std::uint32_t>::max();
  if (entries.size() >= kMost) throw std::length_error("more than 2^32 - 1 queries");
  if (name.size() > kMost || bases.size() > kMost)
    throw std::length_error("query " + name.substr(0, 64) + " is too long");
  // Taken before the letters grow, so that offset is where the name begins. Name "q1" with bases
  // "acg" on both strands at offset 0 packs as "q1ACGCGT": bases at 2, reverse complement at 5.
  entries.push_back({letters.size(), static_cast<std::uint32_t>(name.size()),
                     static_cast<std::uint32_t>(bases.size())});
  letters += name;
  const std::size_t at = letters.size();
  letters += bases;
  std::transform(letters.begin() + static_cast<std::ptrdiff_t>(at), letters.end(),
                 letters.begin() + static_cast<std::ptrdiff_t>(at), foldedCase);
  // bases() finds this copy by the forward length, so both must be equally long.
  if (reverse_too) letters += reverseComplement(letters.substr(at));
}

QuerySet readQueries(const std::string& path, const Reference& reference, int mismatches,
                     bool both_strands) {
  QuerySet queries(both_strands);
  QueryReader reader(path);
  Query query;
  const std::size_t shortest = static_cast<std::size_t>(mismatches) + 1;
  while (reader.next(query)) {
    const std::string where =
        path + " line " + std::to_string(query.line) + ": query " + query.name;
    for (char c : query.bases)
      if (!reference.hasLetter(foldedCase(c)))
        throw std::runtime_error(where + " holds " + shown(c) +
                                 ", which is not a letter of the reference (" +
                                 reference.letters() + ")");
    if (query.bases.size() < shortest)
      throw std::runtime_error(where + " has " + std::to_string(query.bases.size()) +
                               " letters; -k " + std::to_string(mismatches) + " needs at least " +
                               std::to_string(shortest));
    queries.add(query.name, query.bases);
  }
  return queries;
}
