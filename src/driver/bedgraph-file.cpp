/*
 * Writes heights per position as a bedGraph track: a header line, then one line for each run of
 * equal values, with a 0-based start and an exclusive end. Text collects in a buffer that is
 * passed to the file in large pieces.
 */
#include "driver/bedgraph-file.h"

#include <charconv>
#include <vector>

namespace {

// Track attributes are double-quoted; a quote inside would end them early.
std::string quoted(std::string text) {
  for (char& c : text)
    if (c == '"') c = '\'';
  return '"' + text + '"';
}

void appendNumber(std::vector<char>& out, int value) {
  // The longest int, -2147483648, takes 11 characters.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.insert(out.end(), digits, end);
}

}  // namespace

void writeBedGraph(relief::ReplacingFile& file, const std::string& chrom, const std::string& name,
                   const std::string& description, const int* silhouette, int positions,
                   int min_height) {
  const std::string track =
      "track type=bedGraph name=" + quoted(name) + " description=" + quoted(description) + "\n";
  file.write(track.data(), track.size());
  constexpr std::size_t kFlushAt = std::size_t{1} << 20;
  std::vector<char> buffer;
  buffer.reserve(kFlushAt + 256);
  // Low heights become 0 before runs are formed, so they merge with real zeros: 5 5 1 0 3 with
  // min_height 2 gives 0-2 at 5, 2-4 at 0 and 4-5 at 3.
  const auto shown = [&](int k) { return silhouette[k] >= min_height ? silhouette[k] : 0; };
  for (int start = 0; start < positions;) {
    const int value = shown(start);
    int end = start + 1;
    while (end < positions && shown(end) == value) ++end;
    buffer.insert(buffer.end(), chrom.begin(), chrom.end());
    for (const int field : {start, end, value}) {
      buffer.push_back('\t');
      appendNumber(buffer, field);
    }
    buffer.push_back('\n');
    if (buffer.size() >= kFlushAt) {
      file.write(buffer.data(), buffer.size());
      buffer.clear();
    }
    start = end;
  }
  file.write(buffer.data(), buffer.size());
}
