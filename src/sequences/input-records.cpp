/*
 * Applies the rules that records must meet before they are used: distinct headers, one chosen
 * record, bases in the reference, usable names and a bounded length. Repeated header lines are
 * handled in two ways: readRecordsByHeader warns and keeps the last record in a map, the form
 * chooseRecord takes, while readDistinctRecords throws and otherwise keeps file order. The
 * functions on vectors then check, warn about or label a whole file's records. Conditions that
 * stop the work throw std::runtime_error; the rest goes to the warnings stream.
 */
#include "relief/sequences/input-records.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "relief/sequences/input-kind.h"
#include "relief/sequences/input-path.h"
#include "relief/sequences/record-choice.h"
#include "relief/sequences/track-name.h"

namespace {

// The repeated header lines, the first ten of them, for a message.
std::string listed(const std::vector<RepeatedHeader>& repeated) {
  // With 12 repeated headers, ten are listed and the text ends in " and 2 more".
  constexpr std::size_t kListed = 10;
  std::string list;
  for (std::size_t k = 0; k < repeated.size() && k < kListed; ++k)
    list += (k ? ", '" : "'") + printable(repeated[k].header) + "' " +
            std::to_string(repeated[k].times) + " times";
  if (repeated.size() > kListed)
    list += " and " + std::to_string(repeated.size() - kListed) + " more";
  return list;
}

void warnOfProtein(int percent, const std::string& path, std::ostream& warnings) {
  // A share of exactly 50 gives no warning, nor does a sequence without letters, which counts as
  // 100.
  if (percent < kLeastNucleotidePercent)
    warnings << "relief: warning: " << path << " looks like protein: " << percent
             << "% of its letters are a, c, g, t, u or n" << std::endl;
}

const char* optionOf(Role role) {
  return role == Role::kReference ? "--ref-record" : "--target-record";
}

}  // namespace

std::vector<RepeatedHeader> repeatedHeaders(const std::vector<FastaRecord>& records) {
  struct Seen {
    std::size_t last;
    int times;
  };
  // The keys are views into the headers of `records`, which must stay unchanged while the map is
  // in use.
  std::unordered_map<std::string_view, Seen> seen;
  for (std::size_t k = 0; k < records.size(); ++k) {
    const auto [at, fresh] = seen.try_emplace(records[k].header, Seen{k, 1});
    // try_emplace leaves an existing entry alone, so a repeat updates it here: for >a, >b, >a the
    // entry of >a ends with last 2 and times 2.
    if (!fresh) at->second = {k, at->second.times + 1};
  }
  std::vector<std::pair<std::size_t, RepeatedHeader>> by_last;
  for (const auto& [header, s] : seen)
    if (s.times > 1) by_last.push_back({s.last, {std::string(header), s.times}});
  // The hash map has no useful order. Sorting by the last position makes the message the same on
  // each run, and no two headers share a position.
  std::sort(by_last.begin(), by_last.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<RepeatedHeader> repeated;
  for (auto& [last, header] : by_last) repeated.push_back(std::move(header));
  return repeated;
}

std::vector<FastaRecord> lastOfEachHeader(std::vector<FastaRecord> records) {
  std::unordered_map<std::string_view, std::size_t> last;
  // Later records overwrite earlier positions, so each header ends with the index of its last
  // record. As many entries as records means no header repeats, and the vector goes back
  // untouched.
  for (std::size_t k = 0; k < records.size(); ++k) last[records[k].header] = k;
  if (last.size() == records.size()) return records;
  std::vector<FastaRecord> kept;
  kept.reserve(last.size());
  // File order is kept: of >a, >b, >a the second and third records remain.
  for (std::size_t k = 0; k < records.size(); ++k)
    if (last.at(records[k].header) == k) kept.push_back(std::move(records[k]));
  return kept;
}

std::map<std::string, std::string> readRecordsByHeader(const std::string& path,
                                                       std::ostream& warnings) {
  std::vector<FastaRecord> records = readFastaRecords(path);
  // Counted before the records go into the map, where the repeats can no longer be seen.
  const std::vector<RepeatedHeader> repeated = repeatedHeaders(records);
  if (!repeated.empty())
    warnings << "relief: warning: " << path
             << " repeats header lines; only the last record under each is used: "
             << listed(repeated) << std::endl;
  std::map<std::string, std::string> by_header;
  // Assigning in file order lets a later record replace an earlier one with the same header, as
  // the warning says.
  for (FastaRecord& record : records)
    by_header[std::move(record.header)] = std::move(record.sequence);
  return by_header;
}

std::vector<FastaRecord> readDistinctRecords(const std::string& path) {
  std::vector<FastaRecord> records = readFastaRecords(path);
  const std::vector<RepeatedHeader> repeated = repeatedHeaders(records);
  if (!repeated.empty())
    throw std::runtime_error(
        path + " repeats header lines, so its records cannot be told apart: " + listed(repeated));
  return records;
}

FastaRecord chooseRecord(std::map<std::string, std::string>& records, const std::string& path,
                         Role role, const std::string& name, bool keep, bool tell,
                         std::ostream& warnings) {
  FastaRecord record = takeRecord(records, path, name, keep);
  // Applies to the reference alone, whatever `tell` says; an empty target only gets a warning
  // below.
  if (role == Role::kReference && record.sequence.empty()) {
    // Whether another record has bases decides if the message blames the chosen record or the
    // whole file.
    bool bases = false;
    for (const auto& other : records) bases = bases || !other.second.empty();
    // Hides the parameter `name` inside this block: this is the name of the record taken, not the
    // one asked for.
    const std::string name = sequenceName(record.header);
    throw std::runtime_error(
        bases ? "the reference record " +
                    (name.empty() ? "'" + printable(record.header) + "'" : printable(name)) +
                    " of " + path + " holds no sequence"
              : "the reference " + path + " holds no sequence");
  }
  // From here on there are only notices, which `tell` switches off.
  if (!tell) return record;
  if (name.empty() && records.size() > 1)
    warnings << "relief: " << path << " holds " << records.size() << " records; using "
             << printable(sequenceName(record.header))
             << ", the smallest header line, and leaving out " << records.size() - 1
             << " (choose one by name with --ref-record or --target-record)" << std::endl;
  // An empty sequence counts as 100 percent, so it gets the warning below and not the one about
  // protein.
  warnOfProtein(nucleotidePercent(record.sequence), path, warnings);
  if (record.sequence.empty())
    warnings << "relief: warning: " << path << " holds no sequence" << std::endl;
  return record;
}

// Passes when there is nothing to choose from or a name was given. Whether that name exists is not
// checked here.
void requireRecordChoice(const std::map<std::string, std::string>& records, const std::string& path,
                         Role role, const std::string& name) {
  if (records.size() > 1 && name.empty())
    throw std::runtime_error(path + " holds " + std::to_string(records.size()) +
                             " records: add --all-records to " +
                             (role == Role::kReference ? "use" : "scan") + " every one, or " +
                             optionOf(role) + " NAME to choose one");
}

// One record with bases is enough; an empty vector throws as well.
void requireReferenceBases(const std::vector<FastaRecord>& records, const std::string& path) {
  for (const FastaRecord& record : records)
    if (!record.sequence.empty()) return;
  throw std::runtime_error("the reference " + path + " holds no sequence");
}

void warnOfRecords(const std::vector<FastaRecord>& records, const std::string& path,
                   std::ostream& warnings) {
  double nucleotide_share = 0, length = 0;  // the file's share, weighted by record length
  for (const FastaRecord& record : records) {
    if (record.sequence.empty())
      warnings << "relief: warning: record " << printable(recordLabel(record, path)) << " of "
               << path << " holds no sequence" << std::endl;
    // 90 percent over 300 characters and 30 percent over 100 give 30000 / 400 = 75. An empty
    // record has weight 0, so its 100 percent does not raise the share.
    nucleotide_share += double(nucleotidePercent(record.sequence)) * double(record.sequence.size());
    length += double(record.sequence.size());
  }
  // With no sequence at all the share would be 0 / 0, so it is not judged.
  if (length > 0) warnOfProtein(static_cast<int>(nucleotide_share / length), path, warnings);
}

std::string recordLabel(const FastaRecord& record, const std::string& path) {
  const std::string name = sequenceName(record.header);
  return name.empty() ? oneWord(inputFileName(path)) : name;
}

void requireTrackName(const FastaRecord& record, const std::string& path) {
  // A record without a header line is labelled after the file by recordLabel, so there is no name
  // of its own to check.
  if (record.header.empty()) return;
  const std::string fault = trackNameFault(sequenceName(record.header));
  if (!fault.empty())
    throw std::runtime_error("the record '" + printable(record.header) + "' of " + path +
                             " cannot name its tracks: its name " + fault);
}

std::vector<std::string> recordLabels(const std::vector<FastaRecord>& records,
                                      const std::string& path) {
  std::vector<std::string> labels;
  std::unordered_map<std::string, std::size_t> seen;
  for (const FastaRecord& record : records) {
    labels.push_back(recordLabel(record, path));
    // Each pass adds one label, so labels.size() - 1 is the index of the current record, and
    // `seen` keeps the index of the first record with each label.
    const auto [earlier, fresh] = seen.emplace(labels.back(), labels.size() - 1);
    if (fresh) continue;
    // Shows the header lines, since the labels of the two records are equal and would not tell the
    // user which ones clash.
    const auto describe = [&](std::size_t k) {
      return records[k].header.empty() ? std::string("the sequence before the first header")
                                       : "'" + printable(records[k].header) + "'";
    };
    throw std::runtime_error(path + " holds two records named " + printable(labels.back()) + " (" +
                             describe(earlier->second) + " and " + describe(labels.size() - 1) +
                             "), which the outputs could not tell apart");
  }
  return labels;
}

void requireIndexable(const std::string& path, std::size_t length) {
  // One below the largest int, so that the length plus one delimiter still fits an int: at most
  // 2147483646 bases where int has 32 bits.
  constexpr std::size_t kLongest = std::numeric_limits<int>::max() - 1;
  if (length > kLongest)
    throw std::runtime_error("sequence of " + path + " is longer than " + std::to_string(kLongest) +
                             " bases");
}
