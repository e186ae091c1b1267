/*
 * Reads a reference and an optional target, refuses input that would make the comparison
 * meaningless, and builds the graph, the layout and the name lists it starts from. Records pass
 * from recordsOf, which reads and checks one source, to compare, which builds the graph from the
 * reference's records and closes the target's with a delimiter. Messages that do not stop the run
 * go to the caller's Notes. Faults leave as exceptions, and where the input is to blame a
 * std::runtime_error is turned into std::invalid_argument.
 */
#include "comparison.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "relief/index/reference-graph.h"
#include "relief/sequences/input-kind.h"
#include "relief/sequences/input-records.h"
#include "relief/sequences/record-choice.h"

namespace {

// Where the command line warns, a notebook gets an exception: a silhouette
// of nothing, or of a protein, is a mistake.
void requireNucleotides(int percent, const std::string& label) {
  if (percent < kLeastNucleotidePercent)
    throw std::invalid_argument(label + " looks like protein: " + std::to_string(percent) +
                                "% of its letters are a, c, g, t, u or n");
}

void noteCarriageReturns(const std::vector<FastaRecord>& records, const std::string& label,
                         Notes& notes) {
  for (const FastaRecord& record : records)
    if (record.sequence.find('\r') != std::string::npos) {
      notes.warning("the lines of " + label +
                    " end in carriage returns, which are counted as sequence characters");
      // One warning is enough for the source, however many of its records hold carriage returns.
      return;
    }
}

// Faults of the input that the library reports as std::runtime_error.
template <class Work>
auto inputFault(Work&& work) -> decltype(work()) {
  // The return type follows work, so a callable that returns nothing can be passed too.
  // std::invalid_argument is a std::logic_error, so one thrown inside work is not caught here and
  // keeps its message.
  try {
    return work();
  } catch (const std::runtime_error& e) {
    throw std::invalid_argument(e.what());
  }
}

// The record with the smallest header line, as a run of one record takes it.
std::vector<FastaRecord> chooseRecord(std::vector<FastaRecord> records,
                                      const SequenceSource& source, Notes& notes) {
  // The map sorts by header line, and emplace keeps the first of two records whose headers are
  // equal.
  std::map<std::string, std::string> by_header;
  for (FastaRecord& record : records)
    by_header.emplace(std::move(record.header), std::move(record.sequence));
  records.assign(1, takeRecord(by_header, source.label(), "", false));
  const FastaRecord& record = records.front();
  if (by_header.size() > 1)
    notes.info(source.label() + " holds " + std::to_string(by_header.size()) + " records; using " +
               sequenceName(record.header) +
               ", the smallest header line (all_records=True takes every one)");
  // An empty record is refused before its percentage is asked for, so the message names the real
  // cause.
  if (record.sequence.empty()) throw std::invalid_argument(source.label() + " holds no sequence");
  requireNucleotides(nucleotidePercent(record.sequence), source.label());
  noteCarriageReturns(records, source.label(), notes);
  return records;
}

// Every record, as a run of every record takes them.
void checkRecords(const std::vector<FastaRecord>& records, const SequenceSource& source,
                  Notes& notes) {
  // With 900 letters at 100 percent and 100 letters at 0, the share is 90000 / 1000 = 90, where a
  // plain mean of the two records would give 50.
  double nucleotides = 0, length = 0;  // the file's share, weighted by record length
  for (const FastaRecord& record : records) {
    if (record.sequence.empty())
      notes.warning("record " + recordLabel(record, source.nameSource()) + " of " + source.label() +
                    " holds no sequence");
    nucleotides += double(nucleotidePercent(record.sequence)) * double(record.sequence.size());
    length += double(record.sequence.size());
  }
  // Guards the division below, which would be 0 by 0 for a source of empty records alone. An empty
  // record among others only earns the warning above.
  if (length == 0) throw std::invalid_argument(source.label() + " holds no sequence");
  requireNucleotides(static_cast<int>(nucleotides / length), source.label());
  noteCarriageReturns(records, source.label(), notes);
}

std::vector<FastaRecord> recordsOf(const SequenceSource& source, bool all_records, bool named,
                                   Notes& notes) {
  std::vector<FastaRecord> records = readRecords(source, notes);
  if (all_records)
    checkRecords(records, source, notes);
  else
    records = chooseRecord(std::move(records), source, notes);
  if (named)
    inputFault([&] {
      for (const FastaRecord& record : records) requireTrackName(record, source.label());
    });
  return records;
}

}  // namespace

Comparison compare(const SequenceSource& reference, const SequenceSource* target, bool both_strands,
                   bool all_records, bool named, Notes& notes) {
  Comparison c;
  // A null target is settled first, so the dereference is reached only when there is one.
  c.self = !target || reference.sameFile(*target);
  c.all_records = all_records;
  // Against itself, the reference's records are the target's too.
  std::vector<FastaRecord> records =
      recordsOf(reference, all_records, named || (c.self && all_records), notes);
  // Against itself the records are copied, so the source is read once and its notes are given
  // once.
  std::vector<FastaRecord> targets =
      c.self ? records : recordsOf(*target, all_records, named || all_records, notes);
  const SequenceSource& target_source = c.self ? reference : *target;
  c.target_names = inputFault([&] { return recordLabels(targets, target_source.nameSource()); });

  // Lengths and names are gathered at different times but read with the same k below, so by then
  // records must hold just the records counted here, in this order.
  std::vector<int> lengths;
  for (const FastaRecord& record : records)
    if (!record.sequence.empty()) lengths.push_back(static_cast<int>(record.sequence.size()));
  c.graph = buildRecordsGraph(records, both_strands, reference.label());
  c.layout = std::make_unique<ReferenceLayout>(lengths, both_strands);
  // The graph holds the records with sequence, which the pairs name.
  const std::vector<std::string> names =
      inputFault([&] { return recordLabels(records, reference.nameSource()); });
  for (std::size_t k = 0; k < names.size(); ++k)
    c.reference_records.push_back({names[k], 0, lengths[k]});

  std::size_t positions = 0;
  // An empty target record stays in as a lone delimiter, which keeps targets in step with
  // target_names.
  for (FastaRecord& record : targets) {
    positions += record.sequence.size();
    requireIndexable(target_source.label(), positions);
    c.targets.push_back(std::move(record.sequence));
    c.targets.back() += '$';
  }
  return c;
}

std::size_t Comparison::size_in_bytes() const {
  // Strings count by capacity and not by length, since appending the delimiter can leave spare
  // room.
  std::size_t bytes = sizeof *this + (graph ? graph->size_in_bytes() : 0);
  for (const std::string& t : targets) bytes += sizeof t + t.capacity();
  for (const std::string& n : target_names) bytes += sizeof n + n.capacity();
  for (const RecordSpan& r : reference_records) bytes += sizeof r + r.name.capacity();
  return bytes;
}
