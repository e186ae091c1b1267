/*
 * Prepares the records of an input for a run: chooses one from a map, or labels and checks a whole
 * vector. Names come from the first word of a header through sequenceName, with the file name as a
 * fallback. Doubtful input is reported on the stream the caller passes, while clashing labels and
 * sequences too long to index throw std::runtime_error.
 */
#include "relief/driver/input-records.h"

#include <filesystem>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "relief/driver/record-choice.h"

FastaRecord chooseRecord(std::map<std::string, std::string>& records, const std::string& path,
                         const std::string& name, bool keep, bool tell, std::ostream& warnings) {
  // An unknown name throws here, before any warning. Without keep the sequence is moved out, but
  // its map entry stays, so records.size() below still counts the whole file.
  FastaRecord record = takeRecord(records, path, name, keep);
  if (!tell) return record;
  if (name.empty() && records.size() > 1)
    warnings << "relief: " << path << " holds " << records.size() << " records; using "
             << sequenceName(record.header) << ", the smallest header line, and leaving out "
             << records.size() - 1 << " (choose one by name with --ref-record or --target-record)"
             << std::endl;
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
  for (const FastaRecord& record : records) {
    if (record.sequence.empty())
      warnings << "relief: warning: record " << recordLabel(record, path) << " of " << path
               << " holds no sequence" << std::endl;
    // Carriage returns are reported once per file, not per record; after the first hit the ||
    // skips further searching.
    carriage_returns = carriage_returns || record.sequence.find('\r') != std::string::npos;
  }
  if (carriage_returns)
    warnings << "relief: warning: the lines of " << path
             << " end in carriage returns, which are counted as sequence characters" << std::endl;
}

std::string recordLabel(const FastaRecord& record, const std::string& path) {
  const std::string name = sequenceName(record.header);
  // A header of just ">" has no name, so a record of "data/x.fa" under it is labelled "x.fa".
  return name.empty() ? std::filesystem::path(path).filename().string() : name;
}

std::vector<std::string> recordLabels(const std::vector<FastaRecord>& records,
                                      const std::string& path) {
  std::vector<std::string> labels;
  std::unordered_map<std::string, std::size_t> seen;
  for (const FastaRecord& record : records) {
    labels.push_back(recordLabel(record, path));
    // Whole headers may differ and still clash: ">chr1 a" and ">chr1 b" both give "chr1". emplace
    // leaves the existing entry alone, so earlier->second is the index of the first record with
    // that label.
    const auto [earlier, fresh] = seen.emplace(labels.back(), labels.size() - 1);
    if (fresh) continue;
    const auto describe = [&](std::size_t k) {
      return records[k].header.empty() ? std::string("the sequence before the first header")
                                       : "'" + records[k].header + "'";
    };
    throw std::runtime_error(path + " holds two records named " + labels.back() + " (" +
                             describe(earlier->second) + " and " + describe(labels.size() - 1) +
                             "), which the outputs could not tell apart");
  }
  return labels;
}

void requireIndexable(const std::string& path, std::size_t length) {
  // One below the largest int: with a 32-bit int, 2147483646 bases pass and 2147483647 throw.
  constexpr std::size_t kLongest = std::numeric_limits<int>::max() - 1;
  if (length > kLongest)
    throw std::runtime_error("sequence of " + path + " is longer than " + std::to_string(kLongest) +
                             " bases");
}
