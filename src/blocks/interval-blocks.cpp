#include "relief/blocks/interval-blocks.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <iostream>

namespace {

// Additions on positions wrap at 32 bits instead of overflowing.
int32_t Add32(int32_t a, uint32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + b); }

[[noreturn]] void InputError(const std::string& what) {
  std::cerr << "Input error: found interval " << what << std::endl;
  std::exit(1);
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A decimal number as strtol reads it (white space, a sign, digits), of
// which nothing but white space may follow; text of white space alone is 0.
// A number beyond a long, or text that holds more, is malformed input and
// ends the process: read as strtol does, "2abc" would be 2 blocks.
long ToLong(const std::string& text, const char* what) {
  const char* begin = text.c_str();
  char* stop = nullptr;
  errno = 0;
  const long value = std::strtol(begin, &stop, 10);
  const bool digits = stop != begin;
  while (IsSpace(*stop)) ++stop;
  const bool blank = !digits && stop == begin + text.size();
  if (errno == ERANGE || stop != begin + text.size() || (!digits && !blank))
    InputError(std::string("with a malformed ") + what + " '" + text + "'.");
  return value;
}

// Splits a comma-separated list into numbers (see ToLong), kept whole, so
// that a value beyond 32 bits shows. Every ',' ends a token; the text after
// the last ',' is a token only if it is not empty, so a trailing ',' adds
// nothing while an empty token between two commas counts (as 0).
std::vector<long> SplitNumbers(const std::string& text, const char* what) {
  std::vector<long> numbers;
  std::string::size_type pos = 0;
  while (pos < text.size()) {
    std::string::size_type comma = text.find(',', pos);
    if (comma == std::string::npos) comma = text.size();
    numbers.push_back(ToLong(text.substr(pos, comma - pos), what));
    pos = comma + 1;
  }
  return numbers;
}

// a + b, or false when the sum leaves the 32-bit positions.
bool Add32Checked(long a, long b, int32_t& sum) {
  long wide;
  if (__builtin_add_overflow(a, b, &wide)) return false;
  if (wide < INT32_MIN || wide > INT32_MAX) return false;
  sum = static_cast<int32_t>(wide);
  return true;
}

BED BamBlock(const BamTools::BamAlignment& alignment, const std::string& chromosome,
             const std::string& strand, int32_t start, uint32_t length) {
  BED block;
  block.chromosome = chromosome;
  block.start = start;
  block.end = Add32(start, length);
  block.name = alignment.Name;
  block.score = std::to_string(static_cast<unsigned>(alignment.MapQuality));
  block.strand = strand;
  return block;
}

}  // namespace

void GetBedBlocks(const BED& bed, std::vector<BED>& blocks) {
  if (bed.fields.size() != 12) {
    blocks.push_back(bed);
    return;
  }

  const long blockCount = ToLong(bed.fields[9], "block count");
  if (blockCount < INT32_MIN || blockCount > INT32_MAX)
    InputError("with a malformed block count '" + bed.fields[9] + "'.");
  if (blockCount <= 0) InputError("having <= 0 blocks.");
  if (blockCount == 1) {
    blocks.push_back(bed);
    return;
  }

  const std::vector<long> sizes = SplitNumbers(bed.fields[10], "block size");
  const std::vector<long> starts = SplitNumbers(bed.fields[11], "block start");
  const std::size_t count = static_cast<std::size_t>(blockCount);
  if (sizes.size() != count || starts.size() != count)
    InputError("with block-counts not matching starts/sizes on line.");

  for (std::size_t i = 0; i < count; ++i) {
    BED block;
    if (sizes[i] < 0) InputError("with a negative block size.");
    if (!Add32Checked(bed.start, starts[i], block.start) ||
        !Add32Checked(block.start, sizes[i], block.end))
      InputError("with a block beyond 32-bit positions.");
    block.chromosome = bed.chromosome;
    block.name = bed.name;
    block.score = bed.score;
    block.strand = bed.strand;
    block.fields = bed.fields;
    block.extra = bed.extra;
    block.flag = false;
    blocks.push_back(block);
  }
}

void GetBamBlocks(const BamTools::BamAlignment& alignment, const std::string& chromosome,
                  std::vector<BED>& blocks, bool breakOnDeletion, bool breakOnSkip) {
  const std::string strand = alignment.IsReverseStrand() ? "-" : "+";

  int32_t currentStart = alignment.Position;
  uint32_t blockLength = 0;

  for (const BamTools::CigarOp& op : alignment.CigarData) {
    switch (op.Type) {
      case 'M':
        blockLength += op.Length;
        break;
      case 'I':
      case 'S':
      case 'H':
      case 'P':
        break;
      case 'D':
      case 'N':
        if (op.Type == 'D' ? breakOnDeletion : breakOnSkip) {
          BED block = BamBlock(alignment, chromosome, strand, currentStart, blockLength);
          currentStart = Add32(block.end, op.Length);
          blockLength = 0;
          blocks.push_back(block);
        } else {
          blockLength += op.Length;
        }
        break;
      default:
        std::cout << "ERROR: Invalid Cigar op type" << std::endl;
        std::exit(1);
    }
  }

  blocks.push_back(BamBlock(alignment, chromosome, strand, currentStart, blockLength));
}

int32_t GetTotalBlockLength(const std::vector<BED>& blocks) {
  uint32_t total = 0;
  for (const BED& block : blocks) {
    total += static_cast<uint32_t>(block.end) - static_cast<uint32_t>(block.start);
  }
  return static_cast<int32_t>(total);
}
