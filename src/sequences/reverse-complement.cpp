/*
 * Reverses the sequence, then maps each character through a 256-entry table, built once from pairs
 * of codes, in which unpaired characters stand for themselves.
 */
#include "relief/sequences/reverse-complement.h"

#include <array>

namespace {

const std::array<char, 256> kComplement = [] {
  std::array<char, 256> table{};
  for (int c = 0; c < 256; ++c) table[static_cast<std::size_t>(c)] = static_cast<char>(c);
  const char* const pairs[] = {"at", "ua", "cg", "ry", "km", "bv", "dh", "ss", "ww", "nn"};
  for (const char* pair : pairs) {
    for (const int upper : {0, 'A' - 'a'}) {
      const char a = static_cast<char>(pair[0] + upper), b = static_cast<char>(pair[1] + upper);
      table[static_cast<unsigned char>(a)] = b;
      // Without the exception for 'u', the pair "ua" would overwrite the entry that "at" made, and
      // a would become u.
      if (pair[0] != 'u') table[static_cast<unsigned char>(b)] = a;
    }
  }
  return table;
}();

}  // namespace

std::string reverseComplement(const std::string& sequence) {
  std::string other(sequence.rbegin(), sequence.rend());
  for (char& c : other) c = kComplement[static_cast<unsigned char>(c)];
  return other;
}
