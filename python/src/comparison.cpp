#include "comparison.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "relief/driver/input-kind.h"
#include "relief/driver/input-records.h"
#include "relief/driver/record-choice.h"
#include "relief/driver/reference-graph.h"
#include "relief/driver/reverse-complement.h"

namespace {

// Where the command line warns, a notebook gets an exception: a silhouette
// of nothing, or of a protein, is a mistake.
void requireNucleotides(int percent, const std::string& label) {
  if (percent < kLeastNucleotidePercent)
    throw std::invalid_argument(label + " looks like protein: " + std::to_string(percent) +
                                "% of its letters are a, c, g, t, u or n");
}

void noteCarriageReturns(const std::string& sequence, const std::string& label, Notes& notes) {
  if (sequence.find('\r') != std::string::npos)
    notes.warning("the lines of " + label +
                  " end in carriage returns, which are counted as sequence characters");
}

// The record with the smallest header line, as a run of one record takes it.
FastaRecord chooseRecord(std::vector<FastaRecord> records, const SequenceSource& source,
                         Notes& notes) {
  std::map<std::string, std::string> by_header;
  for (FastaRecord& record : records)
    by_header.emplace(std::move(record.header), std::move(record.sequence));
  FastaRecord record = takeRecord(by_header, source.label(), "", false);
  if (by_header.size() > 1)
    notes.info(source.label() + " holds " + std::to_string(by_header.size()) + " records; using " +
               sequenceName(record.header) +
               ", the smallest header line (all_records=True takes every one)");
  if (record.sequence.empty()) throw std::invalid_argument(source.label() + " holds no sequence");
  requireNucleotides(nucleotidePercent(record.sequence), source.label());
  noteCarriageReturns(record.sequence, source.label(), notes);
  return record;
}

// Every record, as a run of every record takes them.
void checkRecords(const std::vector<FastaRecord>& records, const SequenceSource& source,
                  Notes& notes) {
  double nucleotides = 0, length = 0;  // the file's share, weighted by record length
  for (const FastaRecord& record : records) {
    if (record.sequence.empty())
      notes.warning("record " + recordLabel(record, source.fileForNames()) + " of " +
                    source.label() + " holds no sequence");
    nucleotides += double(nucleotidePercent(record.sequence)) * double(record.sequence.size());
    length += double(record.sequence.size());
  }
  if (length == 0) throw std::invalid_argument(source.label() + " holds no sequence");
  requireNucleotides(static_cast<int>(nucleotides / length), source.label());
  for (const FastaRecord& record : records)
    if (record.sequence.find('\r') != std::string::npos) {
      noteCarriageReturns(record.sequence, source.label(), notes);
      break;
    }
}

// recordLabels' clash of names is a fault of the input.
std::vector<std::string> namesOf(const std::vector<FastaRecord>& records,
                                 const SequenceSource& source) {
  try {
    return recordLabels(records, source.fileForNames());
  } catch (const std::runtime_error& e) {
    throw std::invalid_argument(e.what());
  }
}

void oneRecordEach(Comparison& c, const SequenceSource& reference, const SequenceSource* target,
                   bool both_strands, Notes& notes) {
  FastaRecord ref = chooseRecord(readRecords(reference, notes), reference, notes);
  FastaRecord tgt = c.self ? ref : chooseRecord(readRecords(*target, notes), *target, notes);
  const std::size_t length = ref.sequence.size();
  requireIndexable(reference.label(), both_strands ? 2 * length + 1 : length);
  requireIndexable(c.self ? reference.label() : target->label(), tgt.sequence.size());

  c.layout =
      std::make_unique<ReferenceLayout>(std::vector<int>{static_cast<int>(length)}, both_strands);
  c.reference_records.push_back(
      {recordLabel(ref, reference.fileForNames()), 0, static_cast<int>(length)});
  if (both_strands) {
    // The delimiter keeps words from running across the join of the strands.
    std::string other = reverseComplement(ref.sequence);
    ref.sequence += '$';
    ref.sequence += other;
  }
  c.graph = std::make_unique<CDAWG>(ref.sequence);
  std::string().swap(ref.sequence);  // the graph keeps its own copy

  c.target_names.push_back(
      recordLabel(tgt, c.self ? reference.fileForNames() : target->fileForNames()));
  c.targets.push_back(std::move(tgt.sequence));
  c.targets.back() += '$';
}

void everyRecord(Comparison& c, const SequenceSource& reference, const SequenceSource* target,
                 bool both_strands, Notes& notes) {
  std::vector<FastaRecord> records = readRecords(reference, notes);
  checkRecords(records, reference, notes);
  std::vector<FastaRecord> targets;
  if (c.self) {
    targets = records;
  } else {
    targets = readRecords(*target, notes);
    checkRecords(targets, *target, notes);
  }
  const SequenceSource& target_source = c.self ? reference : *target;
  c.target_names = namesOf(targets, target_source);

  std::vector<int> lengths;
  for (const FastaRecord& record : records)
    if (!record.sequence.empty()) lengths.push_back(static_cast<int>(record.sequence.size()));
  c.graph = buildRecordsGraph(records, both_strands, reference.label());
  c.layout = std::make_unique<ReferenceLayout>(lengths, both_strands);
  // The graph holds the records with sequence, which the pairs name.
  const std::vector<std::string> names = namesOf(records, reference);
  for (std::size_t k = 0; k < names.size(); ++k)
    c.reference_records.push_back({names[k], 0, lengths[k]});

  std::size_t positions = 0;
  for (FastaRecord& record : targets) {
    positions += record.sequence.size();
    requireIndexable(target_source.label(), positions);
    c.targets.push_back(std::move(record.sequence));
    c.targets.back() += '$';
  }
}

}  // namespace

Comparison compare(const SequenceSource& reference, const SequenceSource* target, bool both_strands,
                   bool all_records, Notes& notes) {
  Comparison c;
  c.self = !target || reference.sameFile(*target);
  c.all_records = all_records;
  if (all_records)
    everyRecord(c, reference, target, both_strands, notes);
  else
    oneRecordEach(c, reference, target, both_strands, notes);
  return c;
}

std::size_t Comparison::size_in_bytes() const {
  std::size_t bytes = sizeof *this + (graph ? graph->size_in_bytes() : 0);
  for (const std::string& t : targets) bytes += sizeof t + t.capacity();
  for (const std::string& n : target_names) bytes += sizeof n + n.capacity();
  for (const RecordSpan& r : reference_records) bytes += sizeof r + r.name.capacity();
  return bytes;
}
