// relief: the repeat silhouette of a target sequence against a reference.
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "relief/driver/fasta-reader.h"
#include "relief/driver/file-clash.h"
#include "relief/driver/record-choice.h"
#include "relief/driver/relief-options.h"
#include "relief/driver/relief-records.h"
#include "relief/driver/relief-scan.h"
#include "relief/driver/repeat-pairs.h"
#include "relief/driver/reverse-complement.h"
#include "relief/driver/shared-matches.h"
#include "relief/graph/cdawg.h"
#include "relief/tracks/bedgraph-file.h"
#include "relief/tracks/bedpe-file.h"
#include "relief/tracks/bigwig-file.h"
#include "relief/tracks/repeat-regions.h"
#include "relief/tracks/silhouette-file.h"
#include "relief/tracks/silhouette-plot.h"
#if __has_include("relief/tracks/dot-plot.h")
#include "relief/tracks/dot-plot.h"
#define RELIEF_DOT_PLOT 1
#endif

namespace {

constexpr const char* kVersion = "relief " RELIEF_VERSION;

using Records = std::map<std::string, std::string>;

// Text positions are 32-bit signed, and the target gets its delimiter.
void requireIndexable(const std::string& path, std::size_t length) {
  constexpr std::size_t kLongest = std::numeric_limits<int>::max() - 1;
  if (length > kLongest)
    throw std::runtime_error("sequence of " + path + " is longer than " + std::to_string(kLongest) +
                             " bases");
}

std::unique_ptr<Records> readRecords(const std::string& path, std::ostream& messages) {
  std::unique_ptr<Records> records(readFastaFile(path));
  messages << "Done reading the " << path << std::endl;
  return records;
}

// The record relief uses, with a note on the others and a warning for what
// would silently give an unexpected silhouette.
FastaRecord chooseRecord(Records& records, const std::string& path, const std::string& name,
                         bool keep, bool tell) {
  FastaRecord record = takeRecord(records, path, name, keep);
  if (!tell) return record;
  if (name.empty() && records.size() > 1)
    std::cerr << "relief: " << path << " holds " << records.size() << " records; using "
              << sequenceName(record.header) << ", the smallest header line, and leaving out "
              << records.size() - 1 << " (choose one by name with --ref-record or --target-record)"
              << std::endl;
  if (record.sequence.empty())
    std::cerr << "relief: warning: " << path << " holds no sequence" << std::endl;
  else if (record.sequence.find('\r') != std::string::npos)
    std::cerr << "relief: warning: the lines of " << path
              << " end in carriage returns, which are counted as sequence characters" << std::endl;
  return record;
}

std::string label(const FastaRecord& record, const std::string& path) {
  const std::string name = sequenceName(record.header);
  return name.empty() ? std::filesystem::path(path).filename().string() : name;
}

// Every file the run writes, opened before the long work so that one that
// cannot be written fails at once; until committed they exist only under
// temporary names.
struct OutputFiles {
  explicit OutputFiles(const ReliefOptions& options)
      : silhouette(
            options.output_path == "-"
                ? std::make_unique<relief::ReplacingFile>(relief::ReplacingFile::StandardOutput{})
                : std::make_unique<relief::ReplacingFile>(options.output_path)) {
    if (!options.records_path.empty())
      records = std::make_unique<RecordsFile>(options.records_path, options.min_height);
    for (auto [path, file] : {std::pair{&options.repeats_path, &repeats},
                              {&options.bedgraph_path, &bedgraph},
                              {&options.plot_path, &plot},
                              {&options.pairs_path, &pairs},
                              {&options.bigwig_path, &bigwig},
                              {&options.dotplot_path, &dotplot}})
      if (!path->empty()) *file = std::make_unique<relief::ReplacingFile>(*path);
    if (bigwig) requireBigWigTarget(*bigwig);
  }

  std::unique_ptr<relief::ReplacingFile> silhouette;
  std::unique_ptr<RecordsFile> records;
  std::unique_ptr<relief::ReplacingFile> repeats, bedgraph, plot, pairs, bigwig, dotplot;
};

std::string findClash(const ReliefOptions& options) {
  std::vector<NamedFile> outputs;
  if (options.output_path != "-") outputs.push_back({"the output", options.output_path});
  for (const auto& [role, path] : {std::pair{"the records file", &options.records_path},
                                   {"the repeats file", &options.repeats_path},
                                   {"the bedGraph file", &options.bedgraph_path},
                                   {"the plot", &options.plot_path},
                                   {"the pairs file", &options.pairs_path},
                                   {"the bigWig file", &options.bigwig_path},
                                   {"the dot plot", &options.dotplot_path}})
    if (!path->empty()) outputs.push_back({role, *path});
  return findFileClash(
      {{"the reference", options.reference_path}, {"the target", options.target_path}}, outputs);
}

int run(const ReliefOptions& options) {
#ifndef RELIEF_DOT_PLOT
  if (!options.dotplot_path.empty()) {
    std::cerr << "relief: --dotplot is not in this build yet" << std::endl;
    return 2;
  }
#endif
  const std::string clash = findClash(options);
  if (!clash.empty()) {
    std::cerr << "relief: " << clash << std::endl;
    return 2;
  }
  std::ostream quiet_stream(nullptr);
  std::ostream& messages = options.quiet ? quiet_stream : std::cout;
  OutputFiles outputs(options);

  const bool same_file = options.target_path == options.reference_path;
  std::unique_ptr<Records> records = readRecords(options.reference_path, messages);
  FastaRecord reference =
      chooseRecord(*records, options.reference_path, options.reference_record, same_file, true);
  if (!same_file) records = readRecords(options.target_path, messages);
  FastaRecord target =
      chooseRecord(*records, options.target_path, options.target_record, false,
                   !same_file || options.target_record != options.reference_record);
  records.reset();
  const bool same_record = same_file && options.target_record == options.reference_record;

  requireIndexable(options.reference_path, options.both_strands ? 2 * reference.sequence.size() + 1
                                                                : reference.sequence.size());
  requireIndexable(options.target_path, target.sequence.size());
  messages << "Target and source of size " << reference.sequence.size() << ","
           << target.sequence.size() << " respectively" << std::endl;
  target.sequence += '$';

  const ReferenceLayout layout({static_cast<int>(reference.sequence.size())}, options.both_strands);
  if (options.both_strands) {
    // The delimiter keeps words from running across the join of the strands.
    std::string other = reverseComplement(reference.sequence);
    reference.sequence += '$';
    reference.sequence += other;
  }
  auto graph = std::make_unique<CDAWG>(reference.sequence);
  std::string().swap(reference.sequence);  // the graph keeps its own copy
  messages << "Dawg built.. " << std::endl;

  std::vector<int> silhouette(target.sequence.size());
  const std::string chrom = label(target, options.target_path);
  if (outputs.records) outputs.records->setSequenceName(sequenceName(target.header));
  scanTarget(*graph, target.sequence, silhouette.data(), outputs.records.get(), messages);
  std::vector<RepeatPair> pairs;
  if (outputs.pairs || outputs.dotplot)
    pairs = same_record
                ? findRepeatPairs(*graph, layout, options.min_height)
                : findSharedMatches(
                      *graph, layout,
                      {std::string_view(target.sequence).substr(0, target.sequence.size() - 1)},
                      options.min_height);
  graph.reset();

  const int positions = static_cast<int>(target.sequence.size()) - 1;
  messages << "Saving ..." << std::endl;
  saveRelief(nullptr, target.sequence, *outputs.silhouette, silhouette.data());
  const std::vector<RecordSpan> spans{{chrom, 0, positions}};
  std::vector<RepeatRegion> regions;
  if (outputs.repeats)
    regions = findRepeatRegions(silhouette.data(), spans, options.min_height, options.merge_gap);
  if (outputs.repeats) writeRepeatsBed(*outputs.repeats, spans, regions);
  const std::string against =
      (same_record ? std::string("itself") : label(reference, options.reference_path)) +
      (options.both_strands ? " (both strands)" : "");
  if (outputs.bedgraph)
    writeBedGraph(
        *outputs.bedgraph, spans, "relief " + chrom,
        "repeat silhouette of " + chrom + " against " + against +
            (options.min_height > 1 ? ", below " + std::to_string(options.min_height) + " as 0"
                                    : ""),
        silhouette.data(), options.min_height);
  if (outputs.plot)
    writeSilhouettePlot(*outputs.plot, "Repeat silhouette of " + chrom + " against " + against,
                        spans, silhouette.data(), outputs.repeats ? &regions : nullptr,
                        options.min_height, options.merge_gap);

  const std::vector<RecordSpan> reference_spans{
      {label(reference, options.reference_path), 0, layout.recordLength(0)}};
  if (outputs.pairs)
    writePairsBedpe(*outputs.pairs, spans, same_record ? spans : reference_spans, pairs);
  if (outputs.bigwig) writeBigWig(*outputs.bigwig, spans, silhouette.data());
#ifdef RELIEF_DOT_PLOT
  if (outputs.dotplot)
    writeDotPlot(*outputs.dotplot,
                 std::string(same_record ? "Repeat pairs of " : "Shared matches of ") + chrom +
                     " against " + against + ", length \u2265 " +
                     std::to_string(options.min_height),
                 spans, same_record ? spans : reference_spans, pairs);
#endif

  if (outputs.records) outputs.records->commit();
  outputs.silhouette->commit();
  for (relief::ReplacingFile* file :
       {outputs.repeats.get(), outputs.bedgraph.get(), outputs.plot.get(), outputs.pairs.get(),
        outputs.bigwig.get(), outputs.dotplot.get()})
    if (file) file->commit();
  messages << "Silhouett saved..." << options.output_path << std::endl;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ReliefOptions options;
  try {
    options = parseReliefOptions(argc, argv);
  } catch (const UsageError& e) {
    std::cerr << "relief: " << e.what() << "\nTry 'relief --help'" << std::endl;
    return 2;
  }
  if (options.help) {
    std::cout << kReliefUsage;
    return 0;
  }
  if (options.version) {
    std::cout << kVersion << '\n';
    return 0;
  }
  for (const std::string& extra : options.extra_arguments)
    std::cerr << "relief: ignoring extra argument " << extra << std::endl;
  try {
    return run(options);
  } catch (const std::bad_alloc&) {
    std::cerr << "relief: out of memory" << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "relief: " << e.what() << std::endl;
  }
  return 1;
}
