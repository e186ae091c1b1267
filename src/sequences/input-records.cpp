#include "relief/sequences/input-records.h"

#include <filesystem>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "relief/sequences/input-kind.h"
#include "relief/sequences/record-choice.h"
#include "relief/sequences/track-name.h"

namespace {

// Of a repeated header line the reader keeps the last record; the user hears
// of it once per file.
void warnOfRepeatedHeaders(const std::string& path, const std::vector<RepeatedHeader>& repeated,
                           std::ostream& warnings) {
  if (repeated.empty()) return;
  constexpr std::size_t kListed = 10;
  warnings << "relief: warning: " << path
           << " repeats header lines; only the last record under each is used: ";
  for (std::size_t k = 0; k < repeated.size() && k < kListed; ++k)
    warnings << (k ? ", '" : "'") << repeated[k].header << "' " << repeated[k].times << " times";
  if (repeated.size() > kListed) warnings << " and " << repeated.size() - kListed << " more";
  warnings << std::endl;
}

void warnOfProtein(int percent, const std::string& path, std::ostream& warnings) {
  if (percent < kLeastNucleotidePercent)
    warnings << "relief: warning: " << path << " looks like protein: " << percent
             << "% of its letters are a, c, g, t, u or n" << std::endl;
}

}  // namespace

std::vector<FastaRecord> readRecordsWarning(const std::string& path, std::ostream& warnings) {
  std::vector<RepeatedHeader> repeated;
  std::vector<FastaRecord> records = readFastaRecords(path, &repeated);
  warnOfRepeatedHeaders(path, repeated, warnings);
  return records;
}

FastaRecord chooseRecord(std::map<std::string, std::string>& records, const std::string& path,
                         const std::string& name, bool keep, bool tell, std::ostream& warnings) {
  FastaRecord record = takeRecord(records, path, name, keep);
  if (!tell) return record;
  if (name.empty() && records.size() > 1)
    warnings << "relief: " << path << " holds " << records.size() << " records; using "
             << printable(sequenceName(record.header))
             << ", the smallest header line, and leaving out " << records.size() - 1
             << " (choose one by name with --ref-record or --target-record)" << std::endl;
  warnOfProtein(nucleotidePercent(record.sequence), path, warnings);
  if (record.sequence.empty())
    warnings << "relief: warning: " << path << " holds no sequence" << std::endl;
  else if (record.sequence.find('\r') != std::string::npos)
    warnings << "relief: warning: the lines of " << path
             << " end in carriage returns, which are counted as sequence characters" << std::endl;
  return record;
}

void warnOfRecords(const std::vector<FastaRecord>& records, const std::string& path,
                   std::ostream& warnings) {
  bool carriage_returns = false;
  double nucleotide_share = 0, length = 0;  // the file's share, weighted by record length
  for (const FastaRecord& record : records) {
    if (record.sequence.empty())
      warnings << "relief: warning: record " << printable(recordLabel(record, path)) << " of "
               << path << " holds no sequence" << std::endl;
    carriage_returns = carriage_returns || record.sequence.find('\r') != std::string::npos;
    nucleotide_share += double(nucleotidePercent(record.sequence)) * double(record.sequence.size());
    length += double(record.sequence.size());
  }
  if (length > 0) warnOfProtein(static_cast<int>(nucleotide_share / length), path, warnings);
  if (carriage_returns)
    warnings << "relief: warning: the lines of " << path
             << " end in carriage returns, which are counted as sequence characters" << std::endl;
}

std::string recordLabel(const FastaRecord& record, const std::string& path) {
  const std::string name = sequenceName(record.header);
  return name.empty() ? oneWord(std::filesystem::path(path).filename().string()) : name;
}

void requireTrackName(const FastaRecord& record, const std::string& path) {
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
    const auto [earlier, fresh] = seen.emplace(labels.back(), labels.size() - 1);
    if (fresh) continue;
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
  constexpr std::size_t kLongest = std::numeric_limits<int>::max() - 1;
  if (length > kLongest)
    throw std::runtime_error("sequence of " + path + " is longer than " + std::to_string(kLongest) +
                             " bases");
}
