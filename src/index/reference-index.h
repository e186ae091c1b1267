#ifndef RELIEF_INDEX_REFERENCE_INDEX_H
#define RELIEF_INDEX_REFERENCE_INDEX_H

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "relief/scan/relief-scan.h"
#include "relief/sequences/fasta-reader.h"
#include "relief/sequences/reference-layout.h"
#include "relief/tracks/relief-records.h"
#include "relief/tracks/repeat-pair.h"

// How the reference is held: its word graph, or the suffix array of the same
// text (records, delimiters and reverse complements alike), which answers
// every question the same, byte for byte, in a seventh of the memory.
enum class IndexKind { graph, suffix_array };

// What the run's messages call it: "word graph" or "suffix array".
const char* indexName(IndexKind kind);

// The line a run prints once the index is built: for one record against
// one record "Dawg built.. " (as that run always has) or "Suffix array
// built..", otherwise "Word graph built" or "Suffix array built".
std::string builtMessage(IndexKind kind, bool one_pair);

// What a run will ask of the index, so that it keeps no more than that.
struct IndexUses {
  bool self_scans = true;   // of targets that are the reference itself
  bool other_scans = true;  // of targets that are not
  bool pairs = true;
};

// The reference as a run asks it, whatever holds it: the silhouette of a
// target record, the pairs of a target. Built once, then only read: any
// number of threads may ask at once.
class ReferenceIndex {
 public:
  virtual ~ReferenceIndex() = default;

  const ReferenceLayout& layout() const { return records; }

  // The silhouette of one target record, as scanTarget (relief-scan.h)
  // describes it: `target` ends with the delimiter. `self_record` is the
  // reference record that the target record is, in a run of the reference
  // against itself, or -1. `records`, every repeat found, only with the
  // word graph (and never written by two scans at once).
  virtual void scan(const std::string& target, int self_record, int* silhouette,
                    RecordsFile* records, const ScanSettings& settings) const = 0;

  // For the reference against itself (`self`), its repeat pairs; otherwise
  // the shared matches of the target's records (see repeat-pairs.h and
  // shared-matches.h).
  virtual std::vector<RepeatPair> pairs(bool self, const std::vector<std::string_view>& targets,
                                        int min_length) const = 0;

  virtual std::size_t size_in_bytes() const = 0;

 protected:
  explicit ReferenceIndex(ReferenceLayout layout) : records(std::move(layout)) {}

 private:
  const ReferenceLayout records;
};

// The index of every record of a reference read from `path`, in file order,
// and with both strands then the reverse complement of each in the same
// order, all joined by the delimiter, for the `uses` given (asking it for
// another throws std::logic_error). Records without sequence hold no word
// and are left out of `records`; the others' sequences are released once
// copied. Throws std::runtime_error naming the file when the text would be
// too long to index.
std::unique_ptr<ReferenceIndex> buildReferenceIndex(IndexKind kind,
                                                    std::vector<FastaRecord>& records,
                                                    bool both_strands, const std::string& path,
                                                    IndexUses uses = {});

#endif
