/*
 * Turns per-position values into libBigWig intervals and leaves a finished bigWig at the temporary
 * path of a ReplacingFile. The target is checked first, then the library is started and the
 * chromosome list and header are written, since intervals can only follow them. Runs of equal
 * values are then handed over in batches, record by record. Failures found on the way end in
 * cannotWrite, which throws.
 */
#include "relief/tracks/bigwig-file.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

// Remote files are not read here, so libBigWig's own types stand in for
// curl's.
#define NOCURL
#include <bigWig.h>

namespace {

// unique_ptr calls its deleter only for a non-null pointer, so a failed bwOpen does not reach
// bwClose.
struct BigWigCloser {
  void operator()(bigWigFile_t* f) const { bwClose(f); }
};
using BigWig = std::unique_ptr<bigWigFile_t, BigWigCloser>;

[[noreturn]] void cannotWrite(const relief::ReplacingFile& file, const std::string& what) {
  throw std::runtime_error("cannot write " + file.name() + ": " + what);
}

// libBigWig's global state, from bwInit to bwCleanup.
struct Library {
  explicit Library(const relief::ReplacingFile& file) {
    // When this throws, the destructor does not run, so bwCleanup is called only after a
    // successful bwInit.
    if (bwInit(1 << 17) != 0) cannotWrite(file, "libBigWig does not start");
  }
  ~Library() { bwCleanup(); }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
};

// Intervals handed to libBigWig in batches of this many.
constexpr std::size_t kBatch = std::size_t{1} << 16;

}  // namespace

void requireBigWigTarget(const relief::ReplacingFile& file) {
  // A writing path that is empty or the same as the final name means there is no separate
  // temporary file to seek in.
  if (file.writingPath().empty() || file.writingPath() == file.name())
    cannotWrite(file, "a bigWig file needs a regular file to seek in");
  if (file.compressed())
    cannotWrite(file,
                "a bigWig file is compressed inside already, and readers take it only as it is; "
                "name it without .gz");
}

void writeBigWig(relief::ReplacingFile& file, const std::vector<RecordSpan>& records,
                 const int* silhouette) {
  requireBigWigTarget(file);
  const std::string& path = file.writingPath();
  // Declared before the file handles, so it is destroyed after them and bwCleanup runs once both
  // are closed.
  const Library library(file);
  std::vector<const RecordSpan*> chroms;
  std::vector<const char*> names;
  std::vector<std::uint32_t> lengths;
  for (const RecordSpan& record : records)
    if (record.length > 0) {
      chroms.push_back(&record);
      // These pointers lead into the strings of `records`, which must stay unchanged until the
      // header and intervals are written.
      names.push_back(record.name.c_str());
      lengths.push_back(static_cast<std::uint32_t>(record.length));
    }
  // libBigWig needs a chromosome to write a file; a target without bases
  // gets its records, empty.
  if (names.empty())
    for (const RecordSpan& record : records) {
      names.push_back(record.name.c_str());
      lengths.push_back(0);
    }
  if (names.empty()) cannotWrite(file, "there is no record to write");
  {
    // The block closes the writer at its end, so the file is complete before it is opened again
    // for the check.
    BigWig out(bwOpen(path.c_str(), nullptr, "w"));
    if (!out) cannotWrite(file, "libBigWig cannot open it");
    if (bwCreateHdr(out.get(), 10) != 0) cannotWrite(file, "libBigWig cannot make its header");
    out->cl =
        bwCreateChromList(names.data(), lengths.data(), static_cast<std::int64_t>(names.size()));
    if (!out->cl || bwWriteHdr(out.get()) != 0)
      cannotWrite(file, "libBigWig cannot write its header");

    std::vector<std::uint32_t> starts, ends;
    std::vector<float> values;
    for (const RecordSpan* record : chroms) {
      const int* at = silhouette + record->start;
      bool first = true;
      const auto hand = [&] {
        // bwAddIntervals takes a chromosome name per interval and opens a new chromosome;
        // bwAppendIntervals continues the last one. `first` therefore starts afresh for each
        // record.
        const std::vector<const char*> chrom(starts.size(), record->name.c_str());
        const auto n = static_cast<std::uint32_t>(starts.size());
        const int status =
            first ? bwAddIntervals(out.get(), chrom.data(), starts.data(), ends.data(),
                                   values.data(), n)
                  : bwAppendIntervals(out.get(), starts.data(), ends.data(), values.data(), n);
        if (status != 0) cannotWrite(file, "libBigWig cannot write the values");
        first = false;
        starts.clear();
        ends.clear();
        values.clear();
      };
      for (int start = 0; start < record->length;) {
        int end = start + 1;
        while (end < record->length && at[end] == at[start]) ++end;
        starts.push_back(static_cast<std::uint32_t>(start));
        ends.push_back(static_cast<std::uint32_t>(end));
        values.push_back(static_cast<float>(at[start]));
        // A record of 65537 runs is handed over as one add of 65536 and one append of 1; with
        // exactly 65536, nothing remains after the loop.
        if (starts.size() == kBatch) hand();
        start = end;
      }
      if (!starts.empty()) hand();
    }
  }
  // libBigWig reports no failure of its last writes (the index and the
  // zoom levels); a file that it cannot read back is incomplete.
  const BigWig check(bwOpen(path.c_str(), nullptr, "r"));
  if (!check || !check->cl || static_cast<std::size_t>(check->cl->nKeys) != names.size())
    cannotWrite(file, "the file written cannot be read back");
}
