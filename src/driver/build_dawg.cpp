// relief: the repeat silhouette of a target sequence against a reference.
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "relief/driver/fasta-reader.h"
#include "relief/driver/file-clash.h"
#include "relief/driver/input-kind.h"
#include "relief/driver/record-choice.h"
#include "relief/driver/relief-options.h"
#include "relief/driver/relief-records.h"
#include "relief/driver/relief-scan.h"
#include "relief/driver/reverse-complement.h"
#include "relief/graph/cdawg.h"
#include "relief/io/signal-cleanup.h"
#include "relief/tracks/bedgraph-file.h"
#include "relief/tracks/repeat-regions.h"
#include "relief/tracks/silhouette-file.h"
#include "relief/tracks/silhouette-plot.h"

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

// Of a repeated header line the reader keeps the last record; the user hears
// of it once per file.
void warnOfRepeatedHeaders(const std::string& path, const std::vector<RepeatedHeader>& repeated) {
  if (repeated.empty()) return;
  constexpr std::size_t kListed = 10;
  std::cerr << "relief: warning: " << path
            << " repeats header lines; only the last record under each is used: ";
  for (std::size_t k = 0; k < repeated.size() && k < kListed; ++k)
    std::cerr << (k ? ", '" : "'") << repeated[k].header << "' " << repeated[k].times << " times";
  if (repeated.size() > kListed) std::cerr << " and " << repeated.size() - kListed << " more";
  std::cerr << std::endl;
}

std::unique_ptr<Records> readRecords(const std::string& path, std::ostream& messages) {
  std::vector<RepeatedHeader> repeated;
  std::unique_ptr<Records> records(readFastaFile(path, &repeated));
  messages << "Done reading the " << path << std::endl;
  warnOfRepeatedHeaders(path, repeated);
  return records;
}

void warnOfProtein(const FastaRecord& record, const std::string& path) {
  const int percent = nucleotidePercent(record.sequence);
  if (percent < kLeastNucleotidePercent)
    std::cerr << "relief: warning: " << path << " looks like protein: " << percent
              << "% of its letters are a, c, g, t, u or n" << std::endl;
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
  warnOfProtein(record, path);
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

// An output of the command line; "-" is standard output.
std::unique_ptr<relief::ReplacingFile> openOutput(const std::string& path) {
  if (path == "-")
    return std::make_unique<relief::ReplacingFile>(relief::ReplacingFile::StandardOutput{});
  return std::make_unique<relief::ReplacingFile>(path);
}

// Every file the run writes, opened before the long work so that one that
// cannot be written fails at once; until committed they exist only under
// temporary names.
struct OutputFiles {
  explicit OutputFiles(const ReliefOptions& options) : silhouette(openOutput(options.output_path)) {
    if (options.records_path == "-")
      records = std::make_unique<RecordsFile>(relief::ReplacingFile::StandardOutput{},
                                              options.min_height);
    else if (!options.records_path.empty())
      records = std::make_unique<RecordsFile>(options.records_path, options.min_height);
    for (auto [path, file] : {std::pair{&options.repeats_path, &repeats},
                              {&options.bedgraph_path, &bedgraph},
                              {&options.plot_path, &plot}})
      if (!path->empty()) *file = openOutput(*path);
  }

  std::unique_ptr<relief::ReplacingFile> silhouette;
  std::unique_ptr<RecordsFile> records;
  std::unique_ptr<relief::ReplacingFile> repeats, bedgraph, plot;
};

// The files the run writes; standard output is none.
std::vector<NamedFile> outputFiles(const ReliefOptions& options) {
  std::vector<NamedFile> outputs;
  for (const auto& [role, path] : {std::pair{"the output", &options.output_path},
                                   {"the records file", &options.records_path},
                                   {"the repeats file", &options.repeats_path},
                                   {"the bedGraph file", &options.bedgraph_path},
                                   {"the plot", &options.plot_path}})
    if (!path->empty() && *path != "-") outputs.push_back({role, *path});
  return outputs;
}

std::string findClash(const ReliefOptions& options) {
  return findFileClash(
      {{"the reference", options.reference_path}, {"the target", options.target_path}},
      outputFiles(options));
}

// An output that already holds sequence data is most likely an input that a
// shell glob put in its place (relief a.fa *.fa).
std::string findSequenceOutput(const ReliefOptions& options) {
  for (const NamedFile& output : outputFiles(options)) {
    const FileKind kind = existingFileKind(output.path);
    if (kind != FileKind::kOther)
      return output.role + " " + output.path + " looks like " + describe(kind) +
             "; not overwriting sequence data";
  }
  return "";
}

int run(const ReliefOptions& options) {
  for (const std::string& refusal : {findClash(options), findSequenceOutput(options)})
    if (!refusal.empty()) {
      std::cerr << "relief: " << refusal << std::endl;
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

  if (outputs.records) outputs.records->commit();
  outputs.silhouette->commit();
  for (relief::ReplacingFile* file :
       {outputs.repeats.get(), outputs.bedgraph.get(), outputs.plot.get()})
    if (file) file->commit();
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
    return run(options);
  } catch (const std::bad_alloc&) {
    std::cerr << "relief: out of memory" << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "relief: " << e.what() << std::endl;
  }
  return 1;
}
