/*
 * Copies a reference's records, and with both strands their reverse complements, into one text and
 * builds the word graph over it. The length is checked before the copying starts.
 */
#include "relief/index/reference-graph.h"

#include <algorithm>

#include "relief/sequences/input-records.h"
#include "relief/sequences/record-choice.h"
#include "relief/sequences/reverse-complement.h"

std::unique_ptr<CDAWG> buildRecordsGraph(std::vector<FastaRecord>& records, bool both_strands,
                                         const std::string& path) {
  records.erase(std::remove_if(records.begin(), records.end(),
                               [](const FastaRecord& r) { return r.sequence.empty(); }),
                records.end());
  std::size_t length = 0;
  // One more for each delimiter: records of 3 and 5 letters count 4 + 6 = 10, and 20 with both
  // strands.
  for (const FastaRecord& record : records) length += record.sequence.size() + 1;
  if (both_strands) length *= 2;
  requireIndexable(path, length);

  // addSequence puts the delimiter between sequences, never before the
  // first: with no empty sequence, sequence k starts after the k-th one.
  auto text = std::make_shared<CTextContainer>();
  for (const FastaRecord& record : records)
    text->addSequence(record.sequence, sequenceName(record.header));
  // A second pass, so that the forward sequences all come first. Each record is released before
  // the next is complemented, which keeps the peak down.
  if (both_strands)
    for (FastaRecord& record : records) {
      text->addSequence(reverseComplement(record.sequence), sequenceName(record.header));
      std::string().swap(record.sequence);
    }
  for (FastaRecord& record : records) std::string().swap(record.sequence);
  return std::make_unique<CDAWG>(std::shared_ptr<const CTextContainer>(std::move(text)));
}
