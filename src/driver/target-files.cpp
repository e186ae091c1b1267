/*
 * Opens, fills and commits the outputs of one target. The constructor opens a file for each path
 * given, so a null pointer afterwards means that the output was not asked for, and the later steps
 * test just that. The scan fills the records file through records(), and write() derives the other
 * outputs from one ScannedTarget. commit() has to come last, once everything has been written.
 */
#include "relief/driver/target-files.h"

#include <utility>

#include "relief/tracks/bedgraph-file.h"
#include "relief/tracks/bedpe-file.h"
#include "relief/tracks/bigwig-file.h"
#include "relief/tracks/dot-plot.h"
#include "relief/tracks/repeat-regions.h"
#include "relief/tracks/silhouette-file.h"
#include "relief/tracks/silhouette-plot.h"
#include "relief/tracks/summary-row.h"

namespace {

// An output of the command line; "-" is standard output.
std::unique_ptr<relief::ReplacingFile> openOutput(const std::string& path) {
  if (path == "-")
    return std::make_unique<relief::ReplacingFile>(relief::ReplacingFile::StandardOutput{});
  return std::make_unique<relief::ReplacingFile>(path);
}

}  // namespace

// The silhouette is opened whatever its path holds, unlike the rest, so write() and commit() use
// it without a null test.
TargetFiles::TargetFiles(const TargetPaths& paths, int min_height)
    : silhouette(openOutput(paths.silhouette)) {
  if (paths.records == "-")
    records_file =
        std::make_unique<RecordsFile>(relief::ReplacingFile::StandardOutput{}, min_height);
  else if (!paths.records.empty())
    records_file = std::make_unique<RecordsFile>(paths.records, min_height);
  // Pairs each path with the member it fills, by address, so that assigning through file sets the
  // member itself. A further output needs an entry here and in the list in commit().
  for (auto [path, file] : {std::pair{&paths.repeats, &repeats},
                            {&paths.bedgraph, &bedgraph},
                            {&paths.plot, &plot},
                            {&paths.pairs, &pairs},
                            {&paths.bigwig, &bigwig},
                            {&paths.dotplot, &dotplot},
                            {&paths.summary, &summary}})
    if (!path->empty()) *file = openOutput(*path);
  if (bigwig) requireBigWigTarget(*bigwig);
}

void TargetFiles::write(const ScannedTarget& target, int min_height, int merge_gap) {
  // The silhouette is a bare pointer, so its length comes from the records that lie in it end to
  // end: records of 100 and 50 bases give 150 positions.
  std::size_t positions = 0;
  for (const RecordSpan& record : target.records) positions += std::size_t(record.length);
  if (target.wig)
    writeSilhouetteWig(*silhouette, target.records, target.silhouette);
  else
    writeSilhouette(*silhouette, target.silhouette, positions);
  std::vector<RepeatRegion> regions;
  if (repeats || summary)
    regions = findRepeatRegions(target.silhouette, target.records, min_height, merge_gap);
  if (repeats) writeRepeatsBed(*repeats, target.records, regions);
  if (bedgraph)
    writeBedGraph(*bedgraph, target.records, "relief " + target.name,
                  "repeat silhouette of " + target.name + " against " + target.against +
                      (min_height > 1 ? ", below " + std::to_string(min_height) + " as 0" : ""),
                  target.silhouette, min_height);
  const std::string sides = target.picture_target + " against " +
                            (target.self ? std::string("itself") : target.picture_reference) +
                            (target.both_strands ? " (both strands)" : "");
  // The plot gets the regions only when the repeats file is asked for too; with a summary alone
  // they are computed but not passed on.
  if (plot)
    writeSilhouettePlot(*plot, "Repeat silhouette of " + sides, target.records, target.silhouette,
                        repeats ? &regions : nullptr, min_height, merge_gap);
  if (bigwig) writeBigWig(*bigwig, target.records, target.silhouette);
  // A genome's pairs against itself lie in the reference's records on both
  // sides; the target's own list may hold records that the graph left out.
  const std::vector<RecordSpan>& first = target.self ? target.reference_records : target.records;
  // target.pairs is dereferenced without a test, so the caller must set it whenever wantsPairs()
  // is true.
  if (pairs) writePairsBedpe(*pairs, first, target.reference_records, *target.pairs);
  if (dotplot)
    writeDotPlot(
        *dotplot,
        {std::string(target.self ? "Repeat pairs of " : "Shared matches of ") + sides +
             ", length \u2265 " + std::to_string(min_height),
         target.picture_target, target.self ? target.picture_target : target.picture_reference},
        first, target.reference_records, *target.pairs);
  if (summary)
    writeSummaryRow(*summary, target.reference_file, target.target_file, target.records,
                    target.silhouette, regions);
}

void TargetFiles::commit() {
  if (records_file) records_file->commit();
  silhouette->commit();
  for (relief::ReplacingFile* file : {repeats.get(), bedgraph.get(), plot.get(), pairs.get(),
                                      bigwig.get(), dotplot.get(), summary.get()})
    if (file) file->commit();
}
