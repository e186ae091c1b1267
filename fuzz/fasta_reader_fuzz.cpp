// relief's FASTA reader on any bytes. A compressed stream (by its first
// bytes: gzip, xz, bzip2, zstd) is read as it is and may only be refused,
// with an exception. Any other input is read plain, gzip-compressed, and
// compressed as two members split at a place the input chooses; every
// reading must give the records that a line-by-line reading of the bytes
// gives, or be refused when the bytes start like FASTQ, GenBank, EMBL or a
// saved index of relief, or a sequence line holds '$'. The compressed stream cut short (after its
// first two bytes, at a place the input chooses) must be refused, and so
// must the stream followed by the input itself when that does not start
// like another member.
#include <zlib.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "fuzz-input.h"
#include "relief/sequences/fasta-reader.h"
#include "relief/sequences/input-kind.h"
#include "relief/text/stream-decoder.h"

namespace {

using Records = std::map<std::string, std::string>;

// Header line (with its '>') -> sequence with A-Z lowercased. A '\r' before
// a line's end is no part of it; lines that start with ';' are left out.
// Lines before the first header belong to the first record; the last record
// of a header that comes twice is kept. Null when a sequence line holds '$'.
std::unique_ptr<Records> expectedRecords(const std::string& text) {
  auto records = std::make_unique<Records>();
  std::string header, sequence;
  std::string::size_type start = 0;
  while (start <= text.size()) {
    std::string::size_type end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '>') {
      if (!header.empty()) {
        (*records)[header] = sequence;
        sequence.clear();
      }
      header = line;
    } else if (line.empty() || line[0] != ';') {
      if (line.find('$') != std::string::npos) return nullptr;
      for (char c : line) sequence += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    start = end + 1;
  }
  (*records)[header] = sequence;
  return records;
}

std::string gzipped(const std::string& text) {
  z_stream stream{};
  FUZZ_CHECK(deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8,
                          Z_DEFAULT_STRATEGY) == Z_OK);
  std::string out(deflateBound(&stream, text.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  FUZZ_CHECK(deflate(&stream, Z_FINISH) == Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// The records read from `content`, or null when the reader refuses it.
std::unique_ptr<Records> read(const std::string& name, const std::string& content) {
  const std::string path = fuzz_input::writeFile(name, content.data(), content.size());
  try {
    return std::unique_ptr<Records>(readFastaFile(path));
  } catch (const std::runtime_error&) {
    return nullptr;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  if (compressionOf(content) != Compression::kNone) {
    read("input.fa.gz", content);
    return 0;
  }
  // FASTQ, GenBank, EMBL and saved indexes are refused however they are
  // stored.
  const bool other_format = content.rfind('@', 0) == 0 || content.rfind("LOCUS", 0) == 0 ||
                            content.rfind("ID   ", 0) == 0 ||
                            content.rfind(kSavedIndexMagic, 0) == 0;
  const auto readsAsExpected =
      [&, expected = expectedRecords(content)](const std::unique_ptr<Records>& records) {
        return other_format || !expected ? !records : records && *records == *expected;
      };
  FUZZ_CHECK(readsAsExpected(read("input.fa", content)));
  const std::string stream = gzipped(content);
  FUZZ_CHECK(readsAsExpected(read("input.fa.gz", stream)));
  const std::size_t split = size ? data[0] % (size + 1) : 0;
  FUZZ_CHECK(readsAsExpected(
      read("members.fa.gz", gzipped(content.substr(0, split)) + gzipped(content.substr(split)))));
  const std::size_t cut = 2 + size % (stream.size() - 2);
  FUZZ_CHECK(!read("cut.fa.gz", stream.substr(0, cut)));
  if (size > 0) FUZZ_CHECK(!read("trailing.fa.gz", stream + content));
  return 0;
}
