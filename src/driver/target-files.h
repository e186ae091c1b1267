#ifndef RELIEF_DRIVER_TARGET_FILES_H
#define RELIEF_DRIVER_TARGET_FILES_H

#include <memory>
#include <string>
#include <vector>

#include "relief/tracks/relief-records.h"
#include "relief/io/replacing-file.h"
#include "relief/tracks/record-span.h"
#include "relief/tracks/repeat-pair.h"

// Where the results of one target go; an empty path is not written.
struct TargetPaths {
  std::string silhouette;  // any one of them may be "-", standard output
  std::string records;
  std::string repeats;
  std::string bedgraph;
  std::string plot;
  std::string pairs;
  std::string bigwig;
  std::string dotplot;
  std::string summary;

  // Whether a file names the target's records: all but the silhouette do.
  bool namesTarget() const {
    return !records.empty() || !repeats.empty() || !bigwig.empty() || !summary.empty() ||
           namesReference();
  }
  // Whether a file names the reference's records: the pairs and the dot
  // plot do, and the titles of the bedGraph track and the plot.
  bool namesReference() const {
    return !bedgraph.empty() || !plot.empty() || !pairs.empty() || !dotplot.empty();
  }
};

// What the files of one scanned target are made from.
struct ScannedTarget {
  std::vector<RecordSpan> records;  // end to end, as the silhouette holds them
  const int* silhouette;
  std::string name;     // the target, as the bedGraph track names it
  std::string against;  // the reference, or "itself", with its strands, likewise
  // The pair as the summary row names it: the two files.
  std::string target_file;
  std::string reference_file;
  bool wig;             // a fixedStep declaration before each record's values
  // The two sides as the pictures name them (see pictureName), and whether
  // the reference's words were counted on both strands.
  std::string picture_target;
  std::string picture_reference;
  bool both_strands = false;
  // With pairs asked for: the reference's records as the pairs' second
  // copies name them, and the pairs (for a genome against itself, both
  // copies are in the reference's records).
  std::vector<RecordSpan> reference_records;
  const std::vector<RepeatPair>* pairs = nullptr;
  bool self = false;
};

// Every file of one target. They are opened at once, so that one that
// cannot be written fails before the long work, and exist only under
// temporary names until committed.
class TargetFiles {
 public:
  TargetFiles(const TargetPaths& paths, int min_height);

  // The records file, written during the scan, or null.
  RecordsFile* records() { return records_file.get(); }
  // Whether a file asks for the target's repeat pairs or shared matches.
  bool wantsPairs() const { return pairs || dotplot; }
  // Writes all but the records, which the scan wrote.
  void write(const ScannedTarget& target, int min_height, int merge_gap);
  void commit();

 private:
  std::unique_ptr<relief::ReplacingFile> silhouette;
  std::unique_ptr<RecordsFile> records_file;
  std::unique_ptr<relief::ReplacingFile> repeats, bedgraph, plot, pairs, bigwig, dotplot, summary;
};

#endif
