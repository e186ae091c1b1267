#ifndef RELIEF_PYTHON_COMPARISON_H
#define RELIEF_PYTHON_COMPARISON_H

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "message-log.h"
#include "relief/graph/cdawg.h"
#include "relief/sequences/reference-layout.h"
#include "relief/tracks/record-span.h"
#include "sequence-source.h"

// What the silhouette and the pairs of a target against a reference start
// from, read and built as relief's command line does: of each source the
// record with the smallest header line or, with all records, every record,
// the reference's joined by the delimiter so that no word runs across two.
// A target that is not given, or that is the reference's file, is the
// reference itself.
struct Comparison {
  std::unique_ptr<CDAWG> graph;
  std::unique_ptr<ReferenceLayout> layout;
  // The records of the graph's text, named as the outputs name them.
  std::vector<RecordSpan> reference_records;
  // The target's records, each closed by the delimiter, and their names.
  std::vector<std::string> targets;
  std::vector<std::string> target_names;
  bool self = false;  // the target is the reference
  bool all_records = false;

  std::size_t size_in_bytes() const;
};

// With `named`, the rows name the records of both (with all records, the
// target's are named anyway): their names must be ones the outputs carry.
// Throws ValueError for a source that holds no sequence, that looks like
// protein, or whose records' names clash or cannot be carried, and
// FileError for a file that cannot be read. Runs without the GIL.
Comparison compare(const SequenceSource& reference, const SequenceSource* target, bool both_strands,
                   bool all_records, bool named, Notes& notes);

#endif
