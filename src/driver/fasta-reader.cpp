/*
 * Reads a FASTA file through zlib in blocks of 256 KiB and turns it into records. readFastaRecords
 * passes the blocks in order to a FastaParser, which appends finished records to a vector it
 * shares with the caller; finish() then adds the last one, and repeated headers are dropped.
 * readFastaFile moves the result into a map sorted by header, from which readReferenceRecord takes
 * the first entry. Failures to open, read or decompress leave as std::runtime_error.
 */
#include "relief/driver/fasta-reader.h"

#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace {

[[noreturn]] void cannotRead(const std::string& path, const std::string& reason) {
  throw std::runtime_error("cannot read FASTA file " + path + ": " + reason);
}

// zlib's message for the stream's error, without the path it starts with.
std::string streamError(gzFile_s* in, const std::string& path) {
  int code = Z_OK;
  const std::string message = gzerror(in, &code);
  // For Z_ERRNO the fault lies in the file system and zlib leaves the reason in errno.
  if (code == Z_ERRNO) return std::strerror(errno);
  const std::string prefix = path + ": ";
  return message.compare(0, prefix.size(), prefix) == 0 ? message.substr(prefix.size()) : message;
}

struct GzCloser {
  void operator()(gzFile_s* f) const { gzclose(f); }
};

// Built once and independent of the locale: 'G' (71) becomes 'g' (103), while digits, '\r' and
// bytes above 127 map to themselves.
const std::array<char, 256> kLowercase = [] {
  std::array<char, 256> table{};
  for (int c = 0; c < 256; ++c)
    table[static_cast<std::size_t>(c)] =
        static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return table;
}();

// Collects the records line by line as the file's bytes arrive.
class FastaParser {
 public:
  explicit FastaParser(std::vector<FastaRecord>& records) : records(records) {}

  // A block may end anywhere, so at_line_start and in_header carry over between calls: ">ch"
  // followed by "r1\nAC" gives the header ">chr1" and the sequence "ac".
  void feed(const char* data, std::size_t size) {
    const char* const end = data + size;
    while (data < end) {
      const char* newline =
          static_cast<const char*>(std::memchr(data, '\n', static_cast<std::size_t>(end - data)));
      const char* stop = newline ? newline : end;
      if (at_line_start) {
        in_header = *data == '>';
        if (in_header) startRecord();
        at_line_start = false;
      }
      if (in_header) {
        header.append(data, stop);
      } else {
        // On an empty line nothing is added, and &sequence[old] then points at the string's
        // terminator, which is valid to address and is not written.
        const std::size_t old = sequence.size();
        sequence.resize(old + static_cast<std::size_t>(stop - data));
        char* out = &sequence[old];
        for (const char* c = data; c < stop; ++c)
          *out++ = kLowercase[static_cast<unsigned char>(*c)];
      }
      if (newline) at_line_start = true;
      data = newline ? newline + 1 : end;
    }
  }

  // Adds a record without testing for content, so even an empty file yields one, with an empty
  // header. readReferenceRecord relies on this when it dereferences begin(). Call it once, after
  // the last feed().
  void finish() { records.push_back({std::move(header), std::move(sequence)}); }

 private:
  void startRecord() {
    // A stored header includes its '>', so an empty one means no header has been met yet; the
    // sequence gathered so far is then kept for the record now starting.
    if (!header.empty()) {
      records.push_back({std::move(header), std::move(sequence)});
      sequence.clear();
    }
    header.clear();
  }

  std::vector<FastaRecord>& records;
  std::string header;
  std::string sequence;
  bool at_line_start = true;
  bool in_header = false;
};

// A header line read again replaces the record read before under it.
void dropRepeatedHeaders(std::vector<FastaRecord>& records) {
  // The keys are views into the records' own headers, so no record may move until the map has been
  // read for the last time. Later indices overwrite earlier ones.
  std::unordered_map<std::string_view, std::size_t> last;
  for (std::size_t k = 0; k < records.size(); ++k) last[records[k].header] = k;
  if (last.size() == records.size()) return;
  // For headers >a, >b, >a the map holds a:2 and b:1, so keep is 0, 1, 1 and the result is >b,
  // then the second >a.
  std::vector<bool> keep(records.size());
  for (const auto& [header, k] : last) keep[k] = true;
  std::size_t kept = 0;
  for (std::size_t k = 0; k < records.size(); ++k)
    if (keep[k]) {
      if (kept != k) records[kept] = std::move(records[k]);
      ++kept;
    }
  records.resize(kept);
}

}  // namespace

std::vector<FastaRecord> readFastaRecords(const std::string& path) {
  // gzopen can fail for lack of memory without setting errno, so a stale value must not be taken
  // for the reason.
  errno = 0;
  std::unique_ptr<gzFile_s, GzCloser> in(gzopen(path.c_str(), "rb"));
  if (!in) cannotRead(path, errno ? std::strerror(errno) : "out of memory");
  // zlib accepts a new buffer size only before the first read.
  gzbuffer(in.get(), 1 << 18);

  std::vector<FastaRecord> records;
  FastaParser parser(records);
  std::unique_ptr<char[]> buffer(new char[1 << 18]);
  for (;;) {
    const int got = gzread(in.get(), buffer.get(), 1 << 18);
    if (got < 0) cannotRead(path, streamError(in.get(), path));
    if (got == 0) break;
    parser.feed(buffer.get(), static_cast<std::size_t>(got));
  }
  // A stream that stops early reads as an end of input; only the stream's
  // state tells it from a complete one.
  int code = Z_OK;
  gzerror(in.get(), &code);
  if (code != Z_OK) cannotRead(path, streamError(in.get(), path));
  parser.finish();
  dropRepeatedHeaders(records);
  return records;
}

std::map<std::string, std::string>* readFastaFile(std::string path) {
  auto records = std::make_unique<std::map<std::string, std::string>>();
  for (FastaRecord& record : readFastaRecords(path))
    records->emplace(std::move(record.header), std::move(record.sequence));
  return records.release();
}

FastaRecord readReferenceRecord(const std::string& path) {
  std::unique_ptr<std::map<std::string, std::string>> records(readFastaFile(path));
  auto first = records->begin();
  // The header is copied because map keys are const; the sequence, which may be large, is moved.
  FastaRecord record{first->first, std::move(first->second)};
  std::cout << "Done reading the " << path << std::endl;
  return record;
}

std::string readReferenceGenome(std::string path) { return readReferenceRecord(path).sequence; }
