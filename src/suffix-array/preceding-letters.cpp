#include "relief/suffix-array/preceding-letters.h"

#include <cstring>

template <class Pos>
PrecedingLetters<Pos>::PrecedingLetters(std::string_view text, const std::vector<Pos>& suffixes)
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
  blocks.assign((entries / block_rows + 1) * block_words, 0);

  std::vector<Count> running(letters, 0);
  for (std::size_t entry = 0; entry < entries; ++entry) {
    unsigned char* block =
        reinterpret_cast<unsigned char*>(blocks.data() + entry / block_rows * block_words);
    if (entry % block_rows == 0) std::memcpy(block, running.data(), counts_bytes);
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
  if (entries % block_rows == 0)
    std::memcpy(blocks.data() + entries / block_rows * block_words, running.data(), counts_bytes);
}

template <class Pos>
Pos PrecedingLetters<Pos>::occurrences(int letter, Pos end) const {
  const std::size_t entry = static_cast<std::size_t>(end);
  const std::size_t block_index = entry / block_rows;
  const unsigned char* block = blockAt(block_index);
  Count count;
  std::memcpy(&count, block + static_cast<std::size_t>(letter) * sizeof(Count), sizeof count);
  // The codes of the block before `end`, eight at a time: a byte of x is
  // zero where the code is the letter.
  constexpr std::uint64_t kOnes = 0x0101010101010101, kLow7 = 0x7F7F7F7F7F7F7F7F;
  const std::uint64_t pattern = kOnes * static_cast<std::uint64_t>(letter);
  const unsigned char* codes_of = block + counts_bytes;
  std::size_t left = entry % block_rows;
  for (; left > 0; codes_of += 8) {
    std::uint64_t word;
    std::memcpy(&word, codes_of, 8);
    const std::uint64_t x = word ^ pattern;
    std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);
    if (left < 8) {
      zero &= (std::uint64_t{1} << (8 * left)) - 1;
      left = 0;
    } else {
      left -= 8;
    }
    count += static_cast<Count>(__builtin_popcountll(zero));
  }
  // The suffix that starts the text holds code 0 without a letter; the
  // counts at the blocks' starts leave it out.
  const std::size_t unlettered = static_cast<std::size_t>(first_suffix) + 1;
  if (letter == 0 && first_suffix >= 0 && unlettered >= block_index * block_rows &&
      unlettered < entry)
    --count;
  return static_cast<Pos>(count);
}

template class PrecedingLetters<std::int32_t>;
template class PrecedingLetters<std::int64_t>;
