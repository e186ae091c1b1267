// relief: the repeat silhouette of a target sequence against a reference.
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "relief/driver/collection-run.h"
#include "relief/sequences/fasta-reader.h"
#include "relief/cli/file-clash.h"
#include "relief/sequences/input-records.h"
#include "relief/cli/progress-line.h"
#include "relief/sequences/record-choice.h"
#include "relief/sequences/reference-layout.h"
#include "relief/driver/relief-options.h"
#include "relief/scan/relief-scan.h"
#include "relief/sequences/reverse-complement.h"
#include "relief/pairs/shared-matches.h"
#include "relief/driver/target-files.h"
#include "relief/graph/cdawg.h"
#include "relief/io/signal-cleanup.h"

namespace {

constexpr const char* kVersion = "relief " RELIEF_VERSION;

using Records = std::map<std::string, std::string>;

std::string fileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

std::unique_ptr<Records> readRecords(const std::string& path, ProgressLine& line,
                                     std::ostream& messages, std::ostream& warnings) {
  line.show("reading " + fileName(path), true);
  auto records = std::make_unique<Records>();
  for (FastaRecord& record : readRecordsWarning(path, warnings))
    records->emplace(std::move(record.header), std::move(record.sequence));
  messages << "Done reading the " << path << std::endl;
  return records;
}

// The files the run writes; standard output is none.
std::vector<NamedFile> outputFiles(const ReliefOptions& options) {
  std::vector<NamedFile> outputs;
  for (const auto& [role, path] : {std::pair{"the output", &options.output_path},
                                   {"the records file", &options.records_path},
                                   {"the repeats file", &options.repeats_path},
                                   {"the bedGraph file", &options.bedgraph_path},
                                   {"the plot", &options.plot_path},
                                   {"the pairs file", &options.pairs_path},
                                   {"the bigWig file", &options.bigwig_path},
                                   {"the dot plot", &options.dotplot_path}})
    if (!path->empty() && *path != "-") outputs.push_back({role, *path});
  return outputs;
}

// One record of the reference against one record of the target.
int run(const ReliefOptions& options) {
  const std::vector<NamedFile> outputs_named = outputFiles(options);
  for (const std::string& refusal : {findFileClash({{"the reference", options.reference_path},
                                                    {"the target", options.target_path}},
                                                   outputs_named),
                                     findSequenceOutput(outputs_named)})
    if (!refusal.empty()) {
      std::cerr << "relief: " << refusal << std::endl;
      return 2;
    }
  ProgressLine line(options.quiet);
  ProgressAwareStream to_stdout(line, std::cout), warnings(line, std::cerr);
  std::ostream quiet_stream(nullptr);
  std::ostream& messages = options.quiet ? quiet_stream : to_stdout;
  TargetFiles outputs(
      {options.output_path, options.records_path, options.repeats_path, options.bedgraph_path,
       options.plot_path, options.pairs_path, options.bigwig_path, options.dotplot_path},
      options.min_height);

  const bool same_file = options.target_path == options.reference_path;
  std::unique_ptr<Records> records = readRecords(options.reference_path, line, messages, warnings);
  FastaRecord reference = chooseRecord(*records, options.reference_path, options.reference_record,
                                       same_file, true, warnings);
  if (!same_file) records = readRecords(options.target_path, line, messages, warnings);
  FastaRecord target =
      chooseRecord(*records, options.target_path, options.target_record, false,
                   !same_file || options.target_record != options.reference_record, warnings);
  records.reset();
  const bool same_record = same_file && options.target_record == options.reference_record;

  requireIndexable(options.reference_path, options.both_strands ? 2 * reference.sequence.size() + 1
                                                                : reference.sequence.size());
  requireIndexable(options.target_path, target.sequence.size());
  messages << "Target and source of size " << reference.sequence.size() << ","
           << target.sequence.size() << " respectively" << std::endl;
  target.sequence += '$';

  line.show("building the word graph of " + std::to_string(reference.sequence.size()) + " bases" +
                (options.both_strands ? " (both strands)" : ""),
            true);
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

  const int positions = static_cast<int>(target.sequence.size()) - 1;
  std::vector<int> silhouette(target.sequence.size());
  const std::string chrom = recordLabel(target, options.target_path);
  if (outputs.records()) outputs.records()->setSequenceName(sequenceName(target.header));
  ScanSettings settings;
  settings.milestones = &messages;
  long long scanned = 0;
  settings.advanced = [&](int done) {
    scanned += done;
    if (line.enabled())
      line.show("scanning " + fileName(options.target_path) + " " +
                std::to_string(100 * scanned / positions) + "%");
  };
  scanTarget(*graph, target.sequence, silhouette.data(), outputs.records(), settings);
  std::vector<RepeatPair> pairs;
  if (outputs.wantsPairs()) {
    line.show("finding the pairs", true);
    pairs = findTargetPairs(*graph, layout, same_record,
                            {std::string_view(target.sequence).substr(0, positions)},
                            options.min_height);
  }
  graph.reset();
  line.clear();

  messages << "Saving ..." << std::endl;
  const std::string against =
      (same_record ? std::string("itself") : recordLabel(reference, options.reference_path)) +
      (options.both_strands ? " (both strands)" : "");
  const ScannedTarget written{
      {{chrom, 0, positions}},
      silhouette.data(),
      chrom,
      against,
      false,
      {{recordLabel(reference, options.reference_path), 0, layout.recordLength(0)}},
      &pairs,
      same_record};
  outputs.write(written, options.min_height, options.merge_gap);
  outputs.commit();
  messages << "Silhouett saved..." << options.output_path << std::endl;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  relief::removeTemporaryFilesOnSignals();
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
    if (options.all_records || !options.out_dir.empty()) return runCollection(options);
    return run(options);
  } catch (const std::bad_alloc&) {
    std::cerr << "relief: out of memory" << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "relief: " << e.what() << std::endl;
  }
  return 1;
}
