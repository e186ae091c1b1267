#ifndef RELIEF_INDEX_SAVED_INDEX_H
#define RELIEF_INDEX_SAVED_INDEX_H

#include <memory>
#include <string>
#include <vector>

#include "relief/index/reference-index.h"
#include "relief/sequences/fasta-reader.h"

// A reference's suffix array saved to a file, with what a run needs of the
// reference besides: the options it was built with and its records as that
// run chose them. A later run maps the file and reads the arrays in place
// instead of building them, and gives byte for byte the results of a run
// that builds them. The file (see index-archive.h) is 4 bytes a base of
// the index's text for the suffix array, the LCP array's width (2 for a
// bacterium) for it and again for the repeated prefixes, 1.4 for the
// letters before the suffixes, and the records' bases once more: 10.4
// bytes a base for a bacterium, twice that less the bases with both strands.
struct SavedReference {
  // The options the index was built with, which a run that reads it must
  // have too.
  bool both_strands = false;
  bool all_records = false;
  std::string reference_record;  // of --ref-record, or empty
  // The reference's file as the saving run named it, and whether it held
  // records under more than one header line: the outputs' names come from
  // them.
  std::string source;
  bool several = false;
  // Its records as the run chose them, records without sequence too.
  std::vector<FastaRecord> records;
};

// The format's version, which changes whenever what the file holds does.
constexpr std::uint32_t kSavedIndexVersion = 1;

// Builds the suffix array of `reference`'s records (releasing their
// sequences) and saves it with them to `path`, which appears only once the
// file is complete. Returns the file's size in bytes. Throws
// std::runtime_error naming the file when it cannot be written.
std::size_t saveReferenceIndex(const std::string& path, SavedReference reference);

struct LoadedReference {
  SavedReference reference;
  std::unique_ptr<ReferenceIndex> index;
};

// The index saved at `path` with its reference. Throws std::runtime_error
// in one line naming the file when it is no saved index, or one of another
// format version, damaged or cut short.
LoadedReference loadReferenceIndex(const std::string& path);

#endif
