#include "relief/driver/relief-run.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "relief/cli/file-clash.h"
#include "relief/cli/file-identity.h"
#include "relief/cli/progress-line.h"
#include "relief/driver/output-stem.h"
#include "relief/driver/picture-name.h"
#include "relief/driver/target-files.h"
#include "relief/index/index-choice.h"
#include "relief/index/reference-index.h"
#include "relief/index/saved-index.h"
#include "relief/scan/relief-scan.h"
#include "relief/sequences/fasta-reader.h"
#include "relief/sequences/input-kind.h"
#include "relief/sequences/input-path.h"
#include "relief/sequences/input-records.h"
#include "relief/sequences/reference-layout.h"
#include "relief/sequences/track-name.h"

namespace {

namespace fs = std::filesystem;

struct Target {
  std::string path;
  TargetPaths outputs;
  bool reference = false;  // the reference's file, read once
};

std::string count(std::size_t n, const char* thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

std::string megabases(long long bases) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f Mb", static_cast<double>(bases) / 1e6);
  return text;
}

// The targets and the files each one gets, or a usage fault as a message.
std::string planTargets(const ReliefOptions& options, std::vector<Target>& targets) {
  if (options.out_dir.empty()) {
    targets.push_back({options.target_path,
                       {options.output_path, options.records_path, options.repeats_path,
                        options.bedgraph_path, options.plot_path, options.pairs_path,
                        options.bigwig_path, options.dotplot_path, options.summary_path}});
    return "";
  }
  std::unordered_map<std::string, std::string> stems;  // stem -> the target that takes it
  for (const std::string& path : options.target_paths) {
    const std::string stem = outputStem(path);
    if (stem.empty())
      return "the target " + path + " leaves no name for its files in " + options.out_dir +
             " once its extension is taken off";
    const auto [earlier, fresh] = stems.emplace(stem, path);
    if (!fresh)
      return "the targets " + earlier->second + " and " + path + " would both write " +
             (fs::path(options.out_dir) / (stem + ".silhouette")).string();
    const auto in_dir = [&](const char* suffix) {
      return (fs::path(options.out_dir) / (stem + suffix)).string();
    };
    targets.push_back(
        {path,
         {in_dir(".silhouette"), "", options.track_repeats ? in_dir(".repeats.bed") : "",
          options.track_bedgraph ? in_dir(".bedgraph") : "",
          options.track_plot ? in_dir(".svg") : "",
          options.track_pairs ? in_dir(".pairs.bedpe") : "",
          options.track_bigwig ? in_dir(".bw") : "",
          options.track_dotplot ? in_dir(".dotplot.svg") : "",
          options.track_summary ? in_dir(".summary.tsv") : ""}});
  }
  return "";
}

// An output that would overwrite an input or another output, or a file that
// already holds sequence data.
std::string findRefusal(const ReliefOptions& options, const std::vector<Target>& targets) {
  std::vector<NamedFile> inputs{{"the reference", options.reference_path}};
  std::vector<NamedFile> outputs;
  const bool one = options.out_dir.empty();
  for (const Target& target : targets) {
    inputs.push_back({"the target", target.path});
    const TargetPaths& out = target.outputs;
    for (const auto& [role, path] :
         {std::pair{one ? "the output" : "the silhouette", &out.silhouette},
          {"the records file", &out.records},
          {one ? "the repeats file" : "the repeats track", &out.repeats},
          {one ? "the bedGraph file" : "the bedGraph track", &out.bedgraph},
          {"the plot", &out.plot},
          {"the pairs file", &out.pairs},
          {"the bigWig file", &out.bigwig},
          {"the dot plot", &out.dotplot},
          {"the summary", &out.summary}})
      if (!path->empty() && *path != "-") outputs.push_back({role, *path});
  }
  const std::string clash = findFileClash(inputs, outputs);
  return clash.empty() ? findSequenceOutput(outputs) : clash;
}

// Records that the files name need names the files can carry.
void requireTrackNames(const std::vector<FastaRecord>& records, const std::string& path) {
  for (const FastaRecord& record : records) requireTrackName(record, path);
}

// Appends the delimiter to a target record's sequence in a string of just
// that size: appending in place would double the string's room, the size of
// a genome for one character.
void closeWithDelimiter(std::string& sequence) {
  std::string closed;
  closed.reserve(sequence.size() + 1);
  closed += sequence;
  closed += '$';
  sequence.swap(closed);
}

// A target that cannot be read, or is of another kind, is better told before
// the index is built. Each is looked at only as far as its first bytes, and
// a pipe not at all: its bytes are for the reading proper. A target that is
// the reference's file is read as the reference.
void checkTargets(const std::vector<Target>& targets) {
  for (const Target& target : targets)
    if (!target.reference && !checkFastaStart(target.path))
      throw std::runtime_error("the target " + target.path + " is empty");
}

// The options of a saved index's run, for a message.
std::string indexOptions(bool both_strands, bool all_records, const std::string& record) {
  std::string text;
  if (both_strands) text += " --both-strands";
  if (all_records) text += " --all-records";
  if (!record.empty()) text += " --ref-record " + record;
  return text.empty() ? "none of --both-strands, --all-records and --ref-record" : text.substr(1);
}

// One target from its reading until its files are committed.
struct Scan {
  const Target* target = nullptr;
  std::vector<FastaRecord> records;  // each sequence closed by the delimiter
  // Against itself: the reference record each record is, -1 for one
  // without sequence (which the index leaves out); empty otherwise.
  std::vector<int> self_records;
  std::vector<int> silhouette;
  std::vector<RepeatPair> pairs;
  ScannedTarget scanned;
  std::unique_ptr<TargetFiles> files;
  std::string summary;  // printed once the files are in place
  long long positions = 0;
  std::atomic<long long> done{0};
  std::atomic<bool> started{false};
  int remaining = 0;  // record scans not yet finished
  bool written = false;
};

struct Job {
  Scan* scan;
  std::size_t record;
};

class ReliefRun {
 public:
  ReliefRun(const ReliefOptions& options, std::vector<Target> targets)
      : options(options),
        targets(std::move(targets)),
        one_pair(options.out_dir.empty() && !options.all_records &&
                 options.save_index_path.empty()),
        line(options.quiet),
        to_stdout(line, std::cout),
        warnings(line, std::cerr),
        messages(options.quiet ? quiet_stream : to_stdout),
        names_target(options.all_records ||
                     (!this->targets.empty() && this->targets.front().outputs.namesTarget())),
        names_reference(!this->targets.empty() &&
                        this->targets.front().outputs.namesReference()),
        reference_names(options.reference_path) {}

  // Stops and joins the workers, should run() end by an exception.
  ~ReliefRun();

  int run();

 private:
  // The records of an input: in a run of one pair by header line, as a map
  // by header line has them (a header line that the file repeats is warned
  // of, and its last record kept); otherwise every record, each known by its
  // header.
  std::vector<FastaRecord> readInput(const std::string& path);
  // The reference's records, from its FASTA file or with its saved index.
  void readReference();
  // The records of the saved index that is the reference, and whether its
  // FASTA file held several; the run takes its index.
  std::vector<FastaRecord> loadSavedIndex(std::optional<bool>& several);
  // A run of --save-index.
  int saveIndex();
  void chooseIndex();
  void buildIndex();
  std::unique_ptr<Scan> readTarget(std::size_t index);
  void work();
  void scanRecord(const Job& job);
  // The target's pairs, once each of its records is scanned.
  void findPairs(Scan& scan);
  void fail(const std::string& message);
  // Starts workers until there are as many as asked for, or as record scans
  // have been queued; goes on with fewer when no more can be started.
  void startWorkers(std::size_t queued);
  // Commits the oldest targets whose files are written, in target order.
  void commitWritten(std::unique_lock<std::mutex>& lock);
  // Redraws the progress line; `now` for a target that starts, which is
  // shown however soon after the last redraw.
  void showScanning(bool now = false);

  const ReliefOptions& options;
  const std::vector<Target> targets;
  // One record against one record: the run speaks as it always has.
  const bool one_pair;
  ProgressLine line;
  ProgressAwareStream to_stdout;
  ProgressAwareStream warnings;
  std::ostream quiet_stream{nullptr};
  std::ostream& messages;
  // Whether the files name the target's records (in WIG declarations or
  // tracks) and the reference's.
  const bool names_target, names_reference;

  bool wantsPairs() const {
    return !targets.front().outputs.pairs.empty() || !targets.front().outputs.dotplot.empty();
  }
  // Whether a target is the reference against itself: the same file, and
  // every record or the same one.
  bool isSelf(const Target& target) const {
    return target.reference &&
           (options.all_records || options.target_record == options.reference_record);
  }

  std::vector<FastaRecord> reference;  // until the index holds it
  // The reference's file as the outputs name it: the FASTA file that a
  // saved index was made of.
  std::string reference_names;
  bool reference_several = false;  // its file holds records of several headers
  IndexKind kind = IndexKind::graph;
  std::unique_ptr<ReferenceIndex> index;
  std::vector<RecordSpan> reference_records;  // of the index, with pairs asked for
  std::string reference_label;
  std::string reference_picture;             // the reference as the pictures name it
  std::vector<FastaRecord> reference_copy;   // for targets that are the reference file
  std::size_t reference_readings = 0;        // of those targets, not yet read
  std::unique_ptr<TargetFiles> first_files;  // of a run with one OUTPUT, opened at once

  std::vector<std::thread> threads;
  std::size_t workers = 0;  // as many as asked for, or as could be started

  std::mutex state;
  std::condition_variable work_ready, target_written;
  std::deque<Job> jobs;
  std::deque<std::unique_ptr<Scan>> in_flight;  // read and not yet committed, in order
  std::size_t committed = 0;
  bool closing = false;
  std::string failure;  // of a scan or a file written: every worker stops
  std::string unread;   // of the target that could not be read
};

ReliefRun::~ReliefRun() {
  {
    const std::lock_guard<std::mutex> lock(state);
    closing = true;
    jobs.clear();
  }
  work_ready.notify_all();
  for (std::thread& thread : threads)
    if (thread.joinable()) thread.join();
}

void ReliefRun::startWorkers(std::size_t queued) {
  while (threads.size() < workers && threads.size() < queued) {
    try {
      threads.emplace_back([this] { work(); });
    } catch (const std::system_error& e) {
      if (threads.empty()) {
        fail("cannot start a thread to scan with: " + e.code().message());
        return;
      }
      warnings << "relief: warning: only " << threads.size() << " of the " << workers
               << " threads asked for could be started (" << e.code().message()
               << "); scanning with them" << std::endl;
      workers = threads.size();
    }
  }
}

void ReliefRun::fail(const std::string& message) {
  {
    const std::lock_guard<std::mutex> lock(state);
    if (failure.empty()) failure = message;
    jobs.clear();
  }
  work_ready.notify_all();
  target_written.notify_all();
}

std::vector<FastaRecord> ReliefRun::readInput(const std::string& path) {
  if (!one_pair) return readDistinctRecords(path);
  std::vector<FastaRecord> records;
  for (auto& [header, sequence] : readRecordsByHeader(path, warnings))
    records.push_back({header, std::move(sequence)});
  return records;
}

std::vector<FastaRecord> ReliefRun::loadSavedIndex(std::optional<bool>& several) {
  const std::string& path = options.reference_path;
  LoadedReference saved = loadReferenceIndex(path);
  const SavedReference& made = saved.reference;
  if (made.both_strands != options.both_strands || made.all_records != options.all_records ||
      made.reference_record != options.reference_record)
    throw std::runtime_error(
        path + " was saved with " +
        indexOptions(made.both_strands, made.all_records, made.reference_record) +
        ", and this run has " +
        indexOptions(options.both_strands, options.all_records, options.reference_record) +
        ": run with the options it was saved with, or save it again with these");
  if (options.index == IndexKind::graph)
    throw std::runtime_error(path +
                             " is a saved suffix array; leave out --index graph, or give the "
                             "reference's FASTA file");
  if (!options.records_path.empty())
    throw std::runtime_error("--records lists the words the word graph finds, and " + path +
                             " is a saved suffix array: give the reference's FASTA file");
  reference_names = made.source;
  several = made.several;
  index = std::move(saved.index);
  return std::move(saved.reference.records);
}

void ReliefRun::readReference() {
  const std::string& path = options.reference_path;
  line.show("reading " + inputFileName(path), true);
  std::optional<bool> saved_several;
  std::vector<FastaRecord> records = existingFileKind(path) == FileKind::kSavedIndex
                                         ? loadSavedIndex(saved_several)
                                         : readInput(path);
  messages << "Done reading the " << path << std::endl;
  for (const Target& target : targets) reference_readings += target.reference;
  if (reference_readings > 0) reference_copy = records;
  long long bases = 0;
  for (const FastaRecord& record : records) bases += static_cast<long long>(record.sequence.size());
  const std::string strands = options.both_strands ? " (both strands)" : "";
  if (options.all_records) {
    requireReferenceBases(records, path);
    if (names_reference) requireTrackNames(records, path);
    warnOfRecords(records, path, warnings);
    reference_label = fileLabel(reference_names);
    reference_picture = pictureName(reference_names, reference_label, false);
    messages << "Reference " << path << ": " << count(records.size(), "record") << ", " << bases
             << " bases" << strands << std::endl;
  } else {
    std::map<std::string, std::string> by_header;
    for (FastaRecord& record : records)
      by_header.emplace(std::move(record.header), std::move(record.sequence));
    reference_several = saved_several.value_or(by_header.size() > 1);
    records.clear();
    if (!one_pair) requireRecordChoice(by_header, path, Role::kReference, options.reference_record);
    records.push_back(chooseRecord(by_header, path, Role::kReference, options.reference_record,
                                   false, true, warnings));
    if (names_reference) requireTrackNames(records, path);
    reference_label = recordLabel(records.back(), reference_names);
    reference_picture = pictureName(reference_names, reference_label, reference_several);
    if (!one_pair)
      messages << "Reference " << path << ": record " << printable(reference_label) << ", "
               << records.back().sequence.size() << " bases" << strands << std::endl;
  }
  reference = std::move(records);
}

void ReliefRun::chooseIndex() {
  if (index) {  // saved
    kind = IndexKind::suffix_array;
    return;
  }
  std::uint64_t length = 0;  // of the index's text
  std::array<bool, 256> held{};
  for (const FastaRecord& record : reference) {
    if (!record.sequence.empty()) length += record.sequence.size() + 1;
    for (const char c : record.sequence) held[static_cast<unsigned char>(c)] = true;
  }
  if (options.both_strands) length *= 2;
  int other_letters = 0;
  for (int c = 1; c < 256; ++c)
    other_letters += held[static_cast<std::size_t>(c)] && !std::strchr("acgt$", c);
  kind = ::chooseIndex(options.index, !options.records_path.empty(),
                       graphPeakBytes(length, other_letters), availableMemory(),
                       options.reference_path, warnings);
}

void ReliefRun::buildIndex() {
  const std::string& path = options.reference_path;
  long long bases = 0;
  for (const FastaRecord& record : reference)
    bases += static_cast<long long>(record.sequence.size());
  const bool saved = index != nullptr;
  if (!saved) {
    line.show(std::string("building the ") + indexName(kind) + " of " + megabases(bases) +
                  (options.both_strands ? " (both strands)" : ""),
              true);
    IndexUses uses{false, false, wantsPairs()};
    for (const Target& target : targets)
      (isSelf(target) ? uses.self_scans : uses.other_scans) = true;
    index = buildReferenceIndex(kind, reference, options.both_strands, path, uses);
  } else {  // as the build leaves them: the records the index holds
    reference.erase(std::remove_if(reference.begin(), reference.end(),
                                   [](const FastaRecord& r) { return r.sequence.empty(); }),
                    reference.end());
  }
  if (wantsPairs()) {
    // The index holds the records with sequence, which the pairs name, end
    // to end in file order.
    const std::vector<std::string> labels = options.all_records || reference.empty()
                                                ? recordLabels(reference, reference_names)
                                                : std::vector<std::string>{reference_label};
    int start = 0;
    for (std::size_t k = 0; k < labels.size(); ++k) {
      const int length = index->layout().recordLength(static_cast<int>(k));
      reference_records.push_back({labels[k], start, length});
      start += length;
    }
  }
  reference.clear();
  if (saved)
    messages << (one_pair ? "Suffix array loaded.." : "Suffix array loaded") << std::endl;
  else
    messages << builtMessage(kind, one_pair) << std::endl;
}

std::unique_ptr<Scan> ReliefRun::readTarget(std::size_t index) {
  const Target& target = targets[index];
  const std::string& path = target.path;
  auto scan = std::make_unique<Scan>();
  scan->target = &target;
  // Files first, so that one that cannot be written fails before the reading.
  scan->files = index == 0 && first_files
                    ? std::move(first_files)
                    : std::make_unique<TargetFiles>(target.outputs, options.min_height);
  const bool same_file = target.reference;
  // The file the outputs name: the reference's FASTA file for a target that
  // is the reference's saved index.
  const std::string& names = same_file ? reference_names : path;
  line.show("reading " + inputFileName(path) +
                (targets.size() > 1 ? " (" + std::to_string(index + 1) + " of " +
                                          std::to_string(targets.size()) + ")"
                                    : ""),
            true);
  std::vector<FastaRecord> records = !same_file                 ? readInput(path)
                                     : --reference_readings > 0 ? reference_copy
                                                                : std::move(reference_copy);
  if (one_pair && !same_file) messages << "Done reading the " << path << std::endl;
  std::vector<std::string> labels;
  if (options.all_records) {
    if (names_target) requireTrackNames(records, path);
    if (!same_file) warnOfRecords(records, path, warnings);  // the reference's were told
    labels = recordLabels(records, names);
    scan->scanned.name = fileLabel(names);
    scan->scanned.picture_target = pictureName(names, scan->scanned.name, false);
  } else {
    std::map<std::string, std::string> by_header;
    for (FastaRecord& record : records)
      by_header.emplace(std::move(record.header), std::move(record.sequence));
    const bool several = same_file ? reference_several : by_header.size() > 1;
    records.clear();
    if (!options.out_dir.empty())
      requireRecordChoice(by_header, path, Role::kTarget, options.target_record);
    records.push_back(chooseRecord(by_header, path, Role::kTarget, options.target_record, false,
                                   !same_file || options.target_record != options.reference_record,
                                   warnings));
    if (names_target) requireTrackNames(records, path);
    labels.push_back(recordLabel(records.back(), names));
    scan->scanned.name = labels.back();
    scan->scanned.picture_target = pictureName(names, labels.back(), several);
  }
  const bool same_record = isSelf(target);
  scan->scanned.against = (same_record ? std::string("itself") : reference_label) +
                          (options.both_strands ? " (both strands)" : "");
  scan->scanned.target_file = fileLabel(names);
  scan->scanned.reference_file = fileLabel(reference_names);
  scan->scanned.wig = options.all_records;
  scan->scanned.picture_reference = reference_picture;
  scan->scanned.both_strands = options.both_strands;
  scan->scanned.self = same_record;

  if (same_record) {
    int next = 0;
    for (const FastaRecord& record : records)
      scan->self_records.push_back(record.sequence.empty() ? -1 : next++);
  }
  std::size_t positions = 0;
  for (std::size_t k = 0; k < records.size(); ++k) {
    scan->scanned.records.push_back(
        {labels[k], static_cast<int>(positions), static_cast<int>(records[k].sequence.size())});
    positions += records[k].sequence.size();
    requireIndexable(path, positions);
    closeWithDelimiter(records[k].sequence);
  }
  scan->positions = static_cast<long long>(positions);
  if (one_pair)
    messages << "Target and source of size " << reference.front().sequence.size() << ","
             << positions << " respectively" << std::endl;
  scan->records = std::move(records);
  scan->remaining = static_cast<int>(scan->records.size());

  std::string written = target.outputs.silhouette;
  for (const std::string* file :
       {&target.outputs.records, &target.outputs.repeats, &target.outputs.bedgraph,
        &target.outputs.plot, &target.outputs.pairs, &target.outputs.bigwig,
        &target.outputs.dotplot, &target.outputs.summary})
    if (!file->empty()) written += ", " + *file;
  scan->summary = one_pair ? "Silhouett saved..." + target.outputs.silhouette
                           : "Target " + path + ": " +
                                 (options.all_records ? count(scan->records.size(), "record")
                                                      : "record " + printable(labels.back())) +
                                 ", " + std::to_string(positions) + " bases; wrote " + written;
  return scan;
}

void ReliefRun::showScanning(bool now) {
  if (!line.enabled()) return;
  std::string text;
  {
    const std::lock_guard<std::mutex> lock(state);
    for (const auto& scan : in_flight) {
      const long long done = scan->done.load(std::memory_order_relaxed);
      if (scan->written || !scan->started.load(std::memory_order_relaxed)) continue;
      text += (text.empty() ? "scanning " : ", ") + inputFileName(scan->target->path) + " " +
              std::to_string(scan->positions ? 100 * done / scan->positions : 100) + "%";
    }
    if (targets.size() > 1)
      text += (text.empty() ? "" : "; ") + std::to_string(committed) + " of " +
              std::to_string(targets.size()) + " targets done";
  }
  line.show(text, now);
}

void ReliefRun::scanRecord(const Job& job) {
  Scan& scan = *job.scan;
  const RecordSpan& span = scan.scanned.records[job.record];
  RecordsFile* records = scan.files->records();
  if (records) records->setSequenceName(span.name);
  ScanSettings settings;
  settings.separated_reference = options.all_records;
  if (one_pair) settings.milestones = &messages;
  settings.advanced = [this, &scan](int positions) {
    scan.done.fetch_add(positions, std::memory_order_relaxed);
    showScanning();
  };
  if (!scan.started.exchange(true)) showScanning(true);
  index->scan(scan.records[job.record].sequence,
              scan.self_records.empty() ? -1 : scan.self_records[job.record],
              scan.silhouette.data() + span.start, records, settings);
  if (!wantsPairs()) std::string().swap(scan.records[job.record].sequence);
}

void ReliefRun::findPairs(Scan& scan) {
  std::vector<std::string_view> sequences;
  for (const FastaRecord& record : scan.records)  // each closed by the delimiter
    sequences.push_back(std::string_view(record.sequence).substr(0, record.sequence.size() - 1));
  scan.pairs = index->pairs(scan.scanned.self, sequences, options.min_height);
  scan.scanned.pairs = &scan.pairs;
  scan.scanned.reference_records = reference_records;
  for (FastaRecord& record : scan.records) std::string().swap(record.sequence);
}

void ReliefRun::work() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(state);
      work_ready.wait(lock, [&] { return !jobs.empty() || closing || !failure.empty(); });
      if (jobs.empty() || !failure.empty()) return;
      job = jobs.front();
      jobs.pop_front();
    }
    try {
      scanRecord(job);
      Scan& scan = *job.scan;
      bool last;
      {
        const std::lock_guard<std::mutex> lock(state);
        last = --scan.remaining == 0;
      }
      if (!last) continue;
      if (wantsPairs()) findPairs(scan);
      if (one_pair) {
        line.clear();
        messages << "Saving ..." << std::endl;
      }
      scan.files->write(scan.scanned, options.min_height, options.merge_gap);
      std::vector<int>().swap(scan.silhouette);
      {
        const std::lock_guard<std::mutex> lock(state);
        scan.written = true;
      }
      target_written.notify_all();
    } catch (const std::bad_alloc&) {
      fail("out of memory");
    } catch (const std::exception& e) {
      fail(e.what());
    }
  }
}

void ReliefRun::commitWritten(std::unique_lock<std::mutex>& lock) {
  while (!in_flight.empty() && in_flight.front()->written && failure.empty()) {
    std::unique_ptr<Scan> scan = std::move(in_flight.front());
    in_flight.pop_front();
    lock.unlock();
    try {
      scan->files->commit();
      messages << scan->summary << std::endl;
    } catch (const std::exception& e) {
      lock.lock();
      if (failure.empty()) failure = e.what();
      jobs.clear();
      work_ready.notify_all();
      return;
    }
    lock.lock();
    ++committed;
  }
}

int ReliefRun::saveIndex() {
  const std::string& path = options.save_index_path;
  const std::string& reference_path = options.reference_path;
  std::string clash = findFileClash({{"the reference", reference_path}}, {{"the index", path}});
  const FileKind existing = existingFileKind(path);
  if (clash.empty() && existing != FileKind::kOther && existing != FileKind::kSavedIndex)
    clash = "the index " + path + " looks like " + describe(existing) +
            "; not overwriting sequence data";
  if (!clash.empty()) {
    std::cerr << "relief: " << clash << std::endl;
    return 2;
  }
  if (existingFileKind(reference_path) == FileKind::kSavedIndex)
    throw std::runtime_error("the reference " + reference_path +
                             " is a saved index already: save the index of its FASTA file");
  readReference();
  long long bases = 0;
  for (const FastaRecord& record : reference)
    bases += static_cast<long long>(record.sequence.size());
  line.show("building the suffix array of " + megabases(bases) +
                (options.both_strands ? " (both strands)" : ""),
            true);
  const std::size_t bytes = saveReferenceIndex(
      path, {options.both_strands, options.all_records, options.reference_record, reference_path,
             reference_several, std::move(reference)});
  line.clear();
  messages << "Saved the suffix array of " << reference_path << " to " << path << ", "
           << bytes << " bytes" << std::endl;
  return 0;
}

int ReliefRun::run() {
  if (!options.save_index_path.empty()) return saveIndex();
  const std::string clash = findRefusal(options, targets);
  if (!clash.empty()) {
    std::cerr << "relief: " << clash << std::endl;
    return 2;
  }
  if (options.out_dir.empty()) {
    first_files = std::make_unique<TargetFiles>(targets.front().outputs, options.min_height);
  } else {
    checkTargets(targets);
    std::error_code error;
    if (fs::exists(options.out_dir, error) && !fs::is_directory(options.out_dir, error))
      throw std::runtime_error("cannot make the folder " + options.out_dir +
                               ": a file of that name is in the way");
    fs::create_directories(options.out_dir, error);
    if (error)
      throw std::runtime_error("cannot make the folder " + options.out_dir + ": " +
                               error.message());
  }
  readReference();
  chooseIndex();
  // The run of one pair reads its target before it builds the index, and
  // reports the two lengths in between.
  std::unique_ptr<Scan> first_target = one_pair ? readTarget(0) : nullptr;
  buildIndex();

  // Every worker scans while the next target is read; a target's memory is
  // released once its files are written, and at most one target more than
  // there are workers is held at a time. A worker is started only once there
  // is a record for it to scan.
  workers = static_cast<std::size_t>(options.threads);
  std::size_t queued = 0;
  {
    std::unique_lock<std::mutex> lock(state);
    for (std::size_t index = 0; index < targets.size() && failure.empty(); ++index) {
      for (;;) {
        commitWritten(lock);
        if (in_flight.size() <= workers || !failure.empty()) break;
        target_written.wait(lock);
      }
      if (!failure.empty()) break;
      lock.unlock();
      // A target that cannot be read ends the run once the targets before
      // it are written, so that what is in place does not hang on timing.
      std::unique_ptr<Scan> scan = std::move(first_target);
      try {
        if (!scan) scan = readTarget(index);
        // The silhouette is made once the index is built: the run of one
        // pair reads its target before.
        scan->silhouette.resize(static_cast<std::size_t>(scan->positions));
        scan->scanned.silhouette = scan->silhouette.data();
      } catch (const std::bad_alloc&) {
        unread = "out of memory";
        scan.reset();
      } catch (const std::exception& e) {
        unread = e.what();
        scan.reset();
      }
      lock.lock();
      if (!scan) break;
      for (std::size_t record = 0; record < scan->records.size(); ++record)
        jobs.push_back({scan.get(), record});
      queued += scan->records.size();
      in_flight.push_back(std::move(scan));
      work_ready.notify_all();
      lock.unlock();
      startWorkers(queued);
      lock.lock();
    }
    closing = true;
    work_ready.notify_all();
    for (;;) {
      commitWritten(lock);
      if (in_flight.empty() || !failure.empty()) break;
      target_written.wait(lock);
    }
  }
  for (std::thread& thread : threads) thread.join();
  line.clear();
  if (!failure.empty()) throw std::runtime_error(failure);
  if (!unread.empty()) throw std::runtime_error(unread);
  return 0;
}

}  // namespace

int runRelief(const ReliefOptions& options) {
  std::vector<Target> targets;  // none for a run that saves the index
  const std::string fault =
      options.save_index_path.empty() ? planTargets(options, targets) : std::string();
  if (!fault.empty()) {
    std::cerr << "relief: " << fault << std::endl;
    return 2;
  }
  for (Target& target : targets) target.reference = sameInput(target.path, options.reference_path);
  return ReliefRun(options, std::move(targets)).run();
}
