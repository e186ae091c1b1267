#ifndef RELIEF_SUFFIX_ARRAY_PRECEDING_LETTERS_H
#define RELIEF_SUFFIX_ARRAY_PRECEDING_LETTERS_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "relief/suffix-array/held-array.h"

// The letter before each suffix of a text, in suffix-array order (the
// Burrows-Wheeler transform), with what a backward step needs: from the
// suffix-array interval of the suffixes that start with a word P to that of
// the word cP, with one letter c more in front.
//
// The letters are coded 0 .. letters() - 1 in byte order, one byte each, in
// blocks of 64 (more for a text of more than 16 distinct bytes) that start
// with the count of each code in the blocks before: a step counts within
// one block, eight codes at a time, and reads one or two cache lines for
// each end of the interval. Beside a text of n bytes that is n bytes and
// 4 bytes per code per block (1.4 n bytes for DNA with n and the
// delimiter).
//
// The suffixes run from row 0 to n - 1; the empty word stands for them all,
// as the interval from -1 to n - 1 (its row -1 is the empty suffix at the
// end of the text, which the text's last letter precedes).
template <class Pos>
class PrecedingLetters {
 public:
  PrecedingLetters() = default;
  PrecedingLetters(std::string_view text, const HeldArray<Pos>& suffixes);

  // The code of a byte, or -1 for a byte that the text does not hold.
  int code(unsigned char byte) const { return codes[byte]; }
  int letters() const { return static_cast<int>(bytes.size()); }

  // The byte before the suffix of row `row`, or -1 for the suffix that
  // starts the text.
  int before(Pos row) const {
    if (row == first_suffix) return -1;
    return bytes[codeAt(static_cast<std::size_t>(row) + 1)];
  }

  struct Interval {
    Pos lo;
    Pos hi;  // lo - 1 for an empty interval
    Pos size() const { return hi - lo + 1; }
  };
  // The interval of cP, with `letter` the code of c, from that of P.
  Interval step(int letter, Interval of) const;
  Interval all() const { return {-1, static_cast<Pos>(length) - 1}; }

  template <class Self, class Archive>
  static void fields(Self& self, Archive& archive) {
    archive(self.length, self.first_suffix, self.codes, self.bytes, self.starts, self.block_rows,
            self.counts_bytes, self.block_words, self.blocks);
  }

  std::size_t size_in_bytes() const {
    return sizeof *this + blocks.size_in_bytes() + bytes.capacity() +
           starts.capacity() * sizeof(Pos);
  }

 private:
  using Count = std::make_unsigned_t<Pos>;

  // The rows are shifted by one: entry 0 the empty suffix, entry r + 1 row r.
  int codeAt(std::size_t entry) const {
    const unsigned char* block = blockAt(entry / block_rows);
    return block[counts_bytes + entry % block_rows];
  }
  const unsigned char* blockAt(std::size_t block) const {
    return reinterpret_cast<const unsigned char*>(blocks.data() + block * block_words);
  }
  // Entries before `entry` that hold the code.
  Pos occurrences(int letter, std::size_t entry) const;
  // Entries from .. to - 1 that hold the code, all in the block of `codes`,
  // which starts at entry block_start.
  Pos countWithin(const unsigned char* codes, int letter, std::size_t block_start, std::size_t from,
                  std::size_t to) const;

  std::size_t length = 0;
  Pos first_suffix = -1;  // the row of the suffix at text position 0; its entry holds code 0
  std::array<short, 256> codes{};
  std::vector<unsigned char> bytes;  // of each code
  std::vector<Pos> starts;           // the first row of the suffixes that start with each code
  std::size_t block_rows = 64;
  std::size_t counts_bytes = 0;  // at the start of each block
  std::size_t block_words = 0;
  HeldArray<std::uint64_t> blocks;
};

#endif
