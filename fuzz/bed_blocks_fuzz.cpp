// GetBedBlocks on any tab-separated line, against blocks computed here in
// 64-bit arithmetic. Lines that the library must refuse (it ends the process
// then) are left out: were it to end the process on any other line, libFuzzer
// would report that line.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz-input.h"
#include "relief/blocks/interval-blocks.h"

namespace {

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

long long number(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

bool blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A number the library takes: white space around a sign and at most 18
// digits (well within a long), or white space alone. Longer runs of digits
// are left out, some of them being beyond a long and so refused.
bool wellFormed(const std::string& text) {
  std::size_t k = 0;
  while (k < text.size() && blank(text[k])) ++k;
  if (k == text.size()) return true;
  if (text[k] == '+' || text[k] == '-') ++k;
  const std::size_t digits = k;
  while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
  if (k == digits || k - digits > 18) return false;
  while (k < text.size() && blank(text[k])) ++k;
  return k == text.size();
}

bool sameRecord(const BED& a, const BED& b) {
  return a.chromosome == b.chromosome && a.start == b.start && a.end == b.end && a.name == b.name &&
         a.score == b.score && a.strand == b.strand && a.fields == b.fields && a.extra == b.extra &&
         a.flag == b.flag;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  BED bed;
  bed.fields = split(line, '\t');
  const auto field = [&](std::size_t i) { return i < bed.fields.size() ? bed.fields[i] : ""; };
  bed.chromosome = field(0);
  bed.start = static_cast<int32_t>(number(field(1)));
  bed.end = static_cast<int32_t>(number(field(2)));
  bed.name = field(3);
  bed.score = field(4);
  bed.strand = field(5);
  bed.extra = {static_cast<uint16_t>(size)};
  bed.flag = size % 2 == 1;

  std::vector<BED> expected = {BED()};
  if (bed.fields.size() == 12) {
    if (!wellFormed(bed.fields[9])) return 0;
    const long long wide_count = number(bed.fields[9]);
    if (wide_count <= 0 || wide_count > INT32_MAX) return 0;
    const int count = static_cast<int>(wide_count);
    if (count > 1) {
      const std::vector<std::string> sizes = split(bed.fields[10], ',');
      const std::vector<std::string> starts = split(bed.fields[11], ',');
      for (const std::vector<std::string>* list : {&sizes, &starts})
        for (const std::string& token : *list)
          if (!wellFormed(token)) return 0;
      if (sizes.size() != static_cast<std::size_t>(count) ||
          starts.size() != static_cast<std::size_t>(count))
        return 0;
      for (int i = 0; i < count; ++i) {
        const long long length = number(sizes[i]);
        const long long offset = number(starts[i]);
        if (length < 0) return 0;
        // Bounds moved to the other side, where they cannot overflow.
        if (offset > INT32_MAX - static_cast<long long>(bed.start) ||
            offset < INT32_MIN - static_cast<long long>(bed.start))
          return 0;
        const long long start = bed.start + offset;
        if (length > INT32_MAX - start) return 0;
        BED block = bed;
        block.start = static_cast<int32_t>(start);
        block.end = static_cast<int32_t>(start + length);
        block.flag = false;
        expected.push_back(block);
      }
    }
  }
  if (expected.size() == 1) expected.push_back(bed);

  std::vector<BED> blocks = {BED()};
  GetBedBlocks(bed, blocks);
  FUZZ_CHECK(blocks.size() == expected.size());
  for (std::size_t i = 0; i < blocks.size(); ++i) FUZZ_CHECK(sameRecord(blocks[i], expected[i]));
  return 0;
}
