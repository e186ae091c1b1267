#include "relief/sequences/fasta-reader.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "relief/sequences/input-kind.h"
#include "relief/text/compressed-file-buffer.h"

namespace {

[[noreturn]] void cannotRead(const std::string& path, const std::string& reason) {
  throw std::runtime_error("cannot read FASTA file " + path + ": " + reason);
}

// Sequence files that a FASTA reading would take for lines before the first
// header, told by the start of their content.
void refuseOtherFormats(const std::string& path, std::string_view start) {
  const FileKind kind = fileKindOf(start);
  if (kind == FileKind::kFastq || kind == FileKind::kGenBank || kind == FileKind::kEmbl)
    cannotRead(path, "it looks like " + describe(kind));
}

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

  void finish() { records.push_back({std::move(header), std::move(sequence)}); }

 private:
  void startRecord() {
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

// A header line read again replaces the record read before under it; the
// lines that came more than once are noted in `repeated`, if given.
void dropRepeatedHeaders(std::vector<FastaRecord>& records, std::vector<RepeatedHeader>* repeated) {
  struct Seen {
    std::size_t last;
    int times;
  };
  std::unordered_map<std::string_view, Seen> seen;
  for (std::size_t k = 0; k < records.size(); ++k) {
    const auto [at, fresh] = seen.try_emplace(records[k].header, Seen{k, 1});
    if (!fresh) at->second = {k, at->second.times + 1};
  }
  if (seen.size() == records.size()) return;
  std::vector<int> times(records.size());  // 0 for a record replaced later
  for (const auto& [header, s] : seen) times[s.last] = s.times;
  std::size_t kept = 0;
  for (std::size_t k = 0; k < records.size(); ++k) {
    if (times[k] == 0) continue;
    if (kept != k) records[kept] = std::move(records[k]);
    if (repeated && times[k] > 1) repeated->push_back({records[kept].header, times[k]});
    ++kept;
  }
  records.resize(kept);
}

}  // namespace

std::vector<FastaRecord> readFastaRecords(const std::string& path,
                                          std::vector<RepeatedHeader>* repeated) {
  CompressedFileBuffer in;
  errno = 0;
  if (!in.open(path.c_str())) cannotRead(path, errno ? std::strerror(errno) : "out of memory");

  std::vector<FastaRecord> records;
  FastaParser parser(records);
  constexpr std::streamsize kChunk = 1 << 18;
  std::unique_ptr<char[]> buffer(new char[kChunk]);
  for (std::streamsize got, read = 0; (got = in.sgetn(buffer.get(), kChunk)) > 0; read += got) {
    if (read == 0) refuseOtherFormats(path, {buffer.get(), static_cast<std::size_t>(got)});
    parser.feed(buffer.get(), static_cast<std::size_t>(got));
  }
  if (in.failed()) cannotRead(path, in.error());
  parser.finish();
  dropRepeatedHeaders(records, repeated);
  return records;
}

std::map<std::string, std::string>* readFastaFile(std::string path,
                                                  std::vector<RepeatedHeader>* repeated) {
  auto records = std::make_unique<std::map<std::string, std::string>>();
  for (FastaRecord& record : readFastaRecords(path, repeated))
    records->emplace(std::move(record.header), std::move(record.sequence));
  return records.release();
}

FastaRecord readReferenceRecord(const std::string& path) {
  std::unique_ptr<std::map<std::string, std::string>> records(readFastaFile(path));
  auto first = records->begin();
  FastaRecord record{first->first, std::move(first->second)};
  std::cout << "Done reading the " << path << std::endl;
  return record;
}

std::string readReferenceGenome(std::string path) { return readReferenceRecord(path).sequence; }
