/*
 * Reads FASTA, plain or compressed, in pieces and joins the lines into records. readFasta opens
 * the input, checks the first piece for other formats, feeds each piece to FastaParser and lets
 * finish() close the last record. The other readers build on it: readFastaRecords always yields at
 * least one record, readFastaFile keys them by header line, and readReferenceRecord takes the
 * first key. checkFastaStart makes the same check of the opening bytes without parsing. Failures
 * found here leave through cannotRead as std::runtime_error.
 */
#include "relief/sequences/fasta-reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "relief/sequences/input-kind.h"
#include "relief/sequences/input-path.h"
#include "relief/sequences/record-choice.h"
#include "relief/sequences/track-name.h"
#include "relief/text/compressed-file-buffer.h"

namespace {

[[noreturn]] void cannotRead(const std::string& path, const std::string& reason) {
  throw std::runtime_error("cannot read FASTA file " + path + ": " + reason);
}

// Sequence files that a FASTA reading would take for lines before the first
// header, told by the start of their content.
void refuseOtherFormats(const std::string& path, std::string_view start) {
  // Only these kinds are refused: kOther has to pass, because a file of bare sequence lines
  // without any header is accepted.
  const FileKind kind = fileKindOf(start);
  if (kind == FileKind::kFastq || kind == FileKind::kGenBank || kind == FileKind::kEmbl)
    cannotRead(path, "it looks like " + describe(kind));
  if (kind == FileKind::kSavedIndex)
    cannotRead(path, "it is a saved index, which relief takes as its reference alone");
}

// Indexed by the byte as unsigned char, so bytes above 127 stay in range and map to themselves.
// 'G' gives 71 - 65 + 97 = 103, which is 'g'.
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
  // Both arguments are kept as references, so the path and the file must outlive the parser.
  FastaParser(const std::string& path, FastaFile& file) : path(path), file(file) {}

  // A piece may end anywhere, even inside a header or between '\r' and '\n': line, at_line_start
  // and held_return carry the state into the next call, so the result does not depend on where the
  // pieces are cut.
  void feed(const char* data, std::size_t size) {
    const char* const end = data + size;
    // A delimiter is looked for line by line only in the rare piece that holds one.
    const bool delimiter = std::memchr(data, '$', size) != nullptr;
    while (data < end) {
      const char* newline =
          static_cast<const char*>(std::memchr(data, '\n', static_cast<std::size_t>(end - data)));
      const char* stop = newline ? newline : end;
      if (held_return) {
        // The piece before ended in '\r': a line end's, or the line's own.
        held_return = false;
        // If the newline comes first, the held '\r' belonged to the line end and is dropped:
        // "AC\r" then "\nGT" gives "acgt". Otherwise it is put back before the new bytes. No
        // newline followed it, so `line` still has the right kind.
        if (stop > data) append("\r", 1, false);
      }
      if (at_line_start) {
        // An empty line counts as a sequence line and adds nothing. A comment does not close the
        // record, so sequence lines after it continue the same one.
        line = *data == '>' ? Line::kHeader : *data == ';' ? Line::kComment : Line::kSequence;
        // Must come before the append below, which writes the header text into the string that
        // startRecord clears.
        if (line == Line::kHeader) startRecord();
        at_line_start = false;
      }
      const char* content_end = stop;
      // One '\r' at most is taken off a line: "AC\r\r\n" keeps the first.
      if (stop > data && stop[-1] == '\r') {
        --content_end;
        held_return = !newline;  // the next piece tells
      }
      append(data, static_cast<std::size_t>(content_end - data), delimiter);
      if (newline) at_line_start = true;
      data = newline ? newline + 1 : end;
    }
  }

  // The last record has no following header to close it, so it is stored here. A '\r' still held
  // is dropped as a line end. The strings are moved out, so this is the last call on a parser.
  void finish() {
    if (in_record)
      file.records.push_back({std::move(header), std::move(sequence)});
    else
      file.before_first_header = std::move(sequence);
  }

 private:
  enum class Line { kHeader, kSequence, kComment };

  // Comments and headers return before the delimiter check, so a '$' is allowed in both.
  void append(const char* data, std::size_t size, bool delimiter) {
    if (line == Line::kComment) return;
    if (line == Line::kHeader) {
      header.append(data, size);
      return;
    }
    if (delimiter) refuseDelimiter(data, size);
    // Grows the string once and writes in place. With size 0, out points at the terminator and
    // nothing is written.
    const std::size_t old = sequence.size();
    sequence.resize(old + size);
    char* out = &sequence[old];
    for (const char* c = data; c < data + size; ++c)
      *out++ = kLowercase[static_cast<unsigned char>(*c)];
  }

  void refuseDelimiter(const char* data, std::size_t size) const {
    const void* at = std::memchr(data, '$', size);
    if (!at) return;
    const std::string name = sequenceName(header);
    const std::string record = !in_record     ? "the sequence above the first header"
                               : name.empty() ? "the record under '" + printable(header) + "'"
                                              : "record " + printable(name);
    // Counted over the joined sequence, which does not hold this line's bytes yet: with 60 letters
    // stored and '$' at offset 4, the position is 65.
    const std::size_t position =
        sequence.size() + std::size_t(static_cast<const char*>(at) - data) + 1;
    cannotRead(path, delimiterFault(record, position));
  }

  void startRecord() {
    if (in_record)
      file.records.push_back({std::move(header), std::move(sequence)});
    else
      file.before_first_header = std::move(sequence);
    in_record = true;
    // A moved-from string has an unspecified value, so both are cleared before they are filled
    // again.
    header.clear();
    sequence.clear();
  }

  const std::string& path;
  FastaFile& file;
  std::string header;
  std::string sequence;
  Line line = Line::kSequence;
  bool in_record = false;  // a header line was read
  bool at_line_start = true;
  bool held_return = false;  // a '\r' ended the last piece, not yet taken
};

void open(CompressedFileBuffer& in, const std::string& path) {
  // Cleared so that an error left by an earlier call is not reported as the reason; a failure that
  // sets no errno is reported as lack of memory.
  errno = 0;
  if (!openInput(in, path)) cannotRead(path, errno ? std::strerror(errno) : "out of memory");
}

}  // namespace

std::string delimiterFault(const std::string& record, std::size_t position) {
  return record + " holds '$' at position " + std::to_string(position) +
         ", which ends a record in the word graph";
}

std::size_t FastaFile::size_in_bytes() const {
  // Counts capacities, not sizes, so memory reserved but not used is included.
  std::size_t bytes =
      sizeof *this + records.capacity() * sizeof(FastaRecord) + before_first_header.capacity();
  for (const FastaRecord& record : records)
    bytes += record.header.capacity() + record.sequence.capacity();
  return bytes;
}

FastaFile readFasta(const std::string& path) {
  CompressedFileBuffer in;
  open(in, path);
  FastaFile file;
  FastaParser parser(path, file);
  constexpr std::streamsize kChunk = 1 << 18;
  std::unique_ptr<char[]> buffer(new char[kChunk]);
  for (std::streamsize got, read = 0; (got = in.sgetn(buffer.get(), kChunk)) > 0; read += got) {
    // `read` is 0 for the first piece alone, so the format is judged once, before any of it is
    // parsed. An empty input skips the loop and gives a file without records.
    if (read == 0) refuseOtherFormats(path, {buffer.get(), static_cast<std::size_t>(got)});
    parser.feed(buffer.get(), static_cast<std::size_t>(got));
  }
  // The loop also ends when reading breaks off, so this check keeps a truncated file from passing
  // as a complete one.
  if (in.failed()) cannotRead(path, in.error());
  parser.finish();
  return file;
}

std::vector<FastaRecord> readFastaRecords(const std::string& path) {
  FastaFile file = readFasta(path);
  if (file.records.empty()) {
    std::vector<FastaRecord> records(1);
    records.front().sequence = std::move(file.before_first_header);
    return records;
  }
  if (!file.before_first_header.empty())
    file.records.front().sequence.insert(0, file.before_first_header);
  // A member is not moved implicitly on return; without std::move all sequences would be copied.
  return std::move(file.records);
}

std::map<std::string, std::string>* readFastaFile(std::string path) {
  // The unique_ptr frees the map if reading throws; release() hands it to the caller only after
  // success.
  auto records = std::make_unique<std::map<std::string, std::string>>();
  for (FastaRecord& record : readFastaRecords(path))
    (*records)[std::move(record.header)] = std::move(record.sequence);
  return records.release();
}

FastaRecord readReferenceRecord(const std::string& path) {
  std::unique_ptr<std::map<std::string, std::string>> records(readFastaFile(path));
  // The map is ordered by header and holds at least one entry, so begin() is valid. Its key is
  // const and is copied, while the sequence is moved.
  auto first = records->begin();
  FastaRecord record{first->first, std::move(first->second)};
  std::cout << "Done reading the " << path << std::endl;
  return record;
}

std::string readReferenceGenome(std::string path) { return readReferenceRecord(path).sequence; }

bool checkFastaStart(const std::string& path) {
  if (isStandardInput(path)) return true;
  struct stat info;
  if (stat(path.c_str(), &info) != 0) cannotRead(path, std::strerror(errno));
  if (S_ISDIR(info.st_mode)) cannotRead(path, std::strerror(EISDIR));
  // Only the permission is checked here: opening a pipe and reading its start would take those
  // bytes from the later reading.
  if (!S_ISREG(info.st_mode)) {
    if (access(path.c_str(), R_OK) != 0) cannotRead(path, std::strerror(errno));
    return true;
  }
  CompressedFileBuffer in;
  open(in, path);
  char start[256];
  const std::streamsize got = in.sgetn(start, sizeof start);
  if (in.failed()) cannotRead(path, in.error());
  // An empty start matches no prefix, so a file without content gets past this and returns false.
  refuseOtherFormats(path, {start, static_cast<std::size_t>(got)});
  return got > 0;
}
