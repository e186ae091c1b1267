#include "relief/suffix-array/preceding-letters.h"

#include <cstring>

template <class Pos>
PrecedingLetters<Pos>::PrecedingLetters(std::string_view text, const HeldArray<Pos>& suffixes)
    : length(text.size()) {
  std::array<std::size_t, 256> tally{};
  for (const char c : text) ++tally[static_cast<unsigned char>(c)];
  codes.fill(-1);
  Pos start = 0;
  for (int b = 0; b < 256; ++b) {
    if (!tally[static_cast<std::size_t>(b)]) continue;
    codes[static_cast<std::size_t>(b)] = static_cast<short>(bytes.size());
    bytes.push_back(static_cast<unsigned char>(b));
    starts.push_back(start);
    start += static_cast<Pos>(tally[static_cast<std::size_t>(b)]);
  }
  const std::size_t letters = bytes.size();
  while (letters * sizeof(Count) > block_rows) block_rows *= 2;
  counts_bytes = letters * sizeof(Count);
  block_words = (counts_bytes + block_rows + 7) / 8;
  const std::size_t entries = length + 1;
  // A block more when the last is full: a step may count all entries.
  std::vector<std::uint64_t> made((entries / block_rows + 1) * block_words, 0);

  std::vector<Count> running(letters, 0);
  const auto startBlock = [&](std::size_t block) {
    if (counts_bytes > 0)  // an empty text has no letters to count
      std::memcpy(made.data() + block * block_words, running.data(), counts_bytes);
  };
  // The letters lie all over the text: asked for a few suffixes ahead,
  // their cache misses overlap.
  constexpr std::size_t kAhead = 32;
  for (std::size_t entry = 0; entry < entries; ++entry) {
    if (entry + kAhead < entries && suffixes[entry + kAhead - 1] > 0)
      __builtin_prefetch(&text[static_cast<std::size_t>(suffixes[entry + kAhead - 1]) - 1]);
    unsigned char* block =
        reinterpret_cast<unsigned char*>(made.data() + entry / block_rows * block_words);
    if (entry % block_rows == 0) startBlock(entry / block_rows);
    int letter = 0;
    if (entry == 0) {
      if (length > 0) letter = codes[static_cast<unsigned char>(text[length - 1])];
    } else {
      const Pos p = suffixes[entry - 1];
      if (p == 0)
        first_suffix = static_cast<Pos>(entry - 1);
      else
        letter = codes[static_cast<unsigned char>(text[static_cast<std::size_t>(p) - 1])];
    }
    block[counts_bytes + entry % block_rows] = static_cast<unsigned char>(letter);
    if (entry == 0 ? length > 0 : suffixes[entry - 1] != 0)
      ++running[static_cast<std::size_t>(letter)];
  }
  if (entries % block_rows == 0) startBlock(entries / block_rows);
  blocks = HeldArray(std::move(made));
}

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101;

// The codes equal to `letter` among codes[from .. to), eight at a time: a
// byte of x is zero where the code is the letter, and one bit at the top of
// each such byte is left; their number comes by a multiply, which every
// x86-64 has (a population count needs -mpopcnt).
std::size_t countCodes(const unsigned char* codes, int letter, std::size_t from, std::size_t to) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
  const std::uint64_t pattern = kOnes * static_cast<std::uint64_t>(letter);
  std::size_t count = 0;
  for (std::size_t at = from / 8 * 8; at < to; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, codes + at, 8);
    const std::uint64_t x = word ^ pattern;
    std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);
    if (from > at) zero &= ~std::uint64_t{0} << (8 * (from - at));
    if (to < at + 8) zero &= (std::uint64_t{1} << (8 * (to - at))) - 1;
    count += static_cast<std::size_t>(((zero >> 7) * kOnes) >> 56);
  }
  return count;
}

}  // namespace

template <class Pos>
Pos PrecedingLetters<Pos>::occurrences(int letter, std::size_t entry) const {
  const std::size_t index = entry / block_rows, block_start = index * block_rows;
  const unsigned char* block = blockAt(index);
  const auto countAt = [&](const unsigned char* b) {
    Count count;
    std::memcpy(&count, b + static_cast<std::size_t>(letter) * sizeof(Count), sizeof count);
    return static_cast<Pos>(count);
  };
  // From the nearer end of the block: the next block's counts lie right
  // after this block's codes, and a full block has one after it.
  const std::size_t block_end = block_start + block_rows;
  if (entry - block_start > block_rows / 2 && block_end <= length)
    return countAt(blockAt(index + 1)) -
           countWithin(block + counts_bytes, letter, block_start, entry, block_end);
  return countAt(block) +
         countWithin(block + counts_bytes, letter, block_start, block_start, entry);
}

template <class Pos>
Pos PrecedingLetters<Pos>::countWithin(const unsigned char* codes, int letter,
                                       std::size_t block_start, std::size_t from,
                                       std::size_t to) const {
  Pos count = static_cast<Pos>(countCodes(codes, letter, from - block_start, to - block_start));
  // The suffix that starts the text holds code 0 without a letter; the
  // counts at the blocks' starts leave it out.
  const std::size_t unlettered = static_cast<std::size_t>(first_suffix) + 1;
  if (letter == 0 && first_suffix >= 0 && unlettered >= from && unlettered < to) --count;
  return count;
}

template <class Pos>
typename PrecedingLetters<Pos>::Interval PrecedingLetters<Pos>::step(int letter,
                                                                     Interval of) const {
  const Pos start = starts[static_cast<std::size_t>(letter)];
  // Entries from..to - 1: the rows of the interval, shifted by one.
  const std::size_t from = static_cast<std::size_t>(of.lo + 1);
  const std::size_t to = static_cast<std::size_t>(of.hi + 2);
  const Pos before = occurrences(letter, from);
  // A narrow interval mostly lies in one block, read once.
  const std::size_t block = from / block_rows;
  const Pos within = block == to / block_rows ? countWithin(blockAt(block) + counts_bytes, letter,
                                                            block * block_rows, from, to)
                                              : occurrences(letter, to) - before;
  return {start + before, start + before + within - 1};
}

template class PrecedingLetters<std::int32_t>;
template class PrecedingLetters<std::int64_t>;
