/*
 * Answers scans and pairs from a suffix array of the joined records, built here or read from an
 * archive. Building joins the records into one text, indexes it, derives the repeated prefixes for
 * self scans and then releases the arrays that the declared uses do not need. A self scan reads
 * the repeated prefixes, a scan of another target reads the index, and pairs read the index and
 * the runs. Each checks first that its use was declared, since the data may otherwise be gone.
 */
#include "relief/index/suffix-array-index.h"

#include <stdexcept>

#include "relief/pairs/suffix-array-pairs.h"
#include "relief/scan/suffix-array-scan.h"
#include "relief/sequences/reverse-complement.h"
#include "relief/suffix-array/repeated-prefixes.h"

namespace {

// The word graph's text: the records, then with both strands their reverse
// complements, joined by '$'. Each record's sequence is released once it
// is copied.
std::string indexedText(std::vector<FastaRecord>& records, bool both_strands) {
  std::size_t length = 0;
  for (const FastaRecord& record : records) length += record.sequence.size() + 1;
  std::string text;
  // Room for the whole text at once, so that appending does not reallocate. Records of 3 and 5
  // letters reserve 10 for a text of 9, as the last one has no delimiter after it.
  text.reserve(both_strands ? 2 * length : length);
  for (const FastaRecord& record : records) {
    if (!text.empty()) text += '$';
    text += record.sequence;
  }
  // The forward records must all be in the text before the first reverse complement, since the
  // layout counts on that order. Without both strands this pass only releases the sequences.
  for (FastaRecord& record : records) {
    if (both_strands) {
      text += '$';
      text += reverseComplement(record.sequence);
    }
    std::string().swap(record.sequence);
  }
  return text;
}

UnmatchableRuns runsOf(const std::string& text) {
  return UnmatchableRuns(static_cast<int>(text.size()),
                         [&text](int k) { return text[static_cast<std::size_t>(k)]; });
}

}  // namespace

// Takes the lengths before indexedText empties the sequences; afterwards they would all read 0.
SuffixArrayIndex::Text SuffixArrayIndex::textOf(std::vector<FastaRecord>& records,
                                                bool both_strands) {
  Text text;
  for (const FastaRecord& record : records)
    text.lengths.push_back(static_cast<int>(record.sequence.size()));
  text.characters = indexedText(records, both_strands);
  return text;
}

SuffixArrayIndex::SuffixArrayIndex(std::vector<FastaRecord>& records, bool both_strands,
                                   IndexUses uses)
    : SuffixArrayIndex(textOf(records, both_strands), both_strands, uses) {}

// Only the lengths are moved into the layout, so the characters are still whole for the index and
// the runs. Without pairs the runs are made from an empty text.
SuffixArrayIndex::SuffixArrayIndex(Text text, bool both_strands, IndexUses uses)
    : ReferenceIndex(ReferenceLayout(std::move(text.lengths), both_strands)),
      uses(uses),
      index(text.characters, uses.other_scans || uses.pairs),
      runs(runsOf(uses.pairs ? text.characters : std::string())) {
  if (uses.self_scans) {
    const ReferenceLayout& l = layout();
    // The end of the last forward record, which leaves out any reverse complements. Records of 3
    // and 5 letters start at 0 and 4, so it is 4 + 5 = 9. Without records there is no last one to
    // ask for, hence the 0.
    const std::size_t forward = l.records() == 0
                                    ? 0
                                    : static_cast<std::size_t>(l.forwardStart(l.records() - 1) +
                                                               l.recordLength(l.records() - 1));
    repeated_prefixes = repeatedPrefixes(index.suffixes(), index.lcp(), forward);
  }
  // Releasing has to wait until the repeated prefixes are computed, as they are made from both
  // arrays. Pairs need the suffixes; scans of other targets do without them but still need the LCP
  // array.
  if (!uses.pairs) index.releaseSuffixes();
  if (!uses.pairs && !uses.other_scans) index.releaseLcp();
}

// For a loaded index. The uses take their defaults, all true, which matches what save demands of
// the index it writes.
SuffixArrayIndex::SuffixArrayIndex(ReferenceLayout layout, SuffixIndex<std::int32_t> index,
                                   UnmatchableRuns runs, NarrowArray repeated_prefixes)
    : ReferenceIndex(std::move(layout)),
      uses(),
      index(std::move(index)),
      runs(std::move(runs)),
      repeated_prefixes(std::move(repeated_prefixes)) {}

void SuffixArrayIndex::save(ArchiveWriter& archive) const {
  if (!uses.self_scans || !uses.other_scans || !uses.pairs)
    throw std::logic_error("a saved index is built for every use");
  archive(index, runs, repeated_prefixes);
}

std::unique_ptr<SuffixArrayIndex> SuffixArrayIndex::load(ArchiveReader& archive,
                                                         ReferenceLayout layout) {
  SuffixIndex<std::int32_t> index;
  UnmatchableRuns runs;
  NarrowArray repeated_prefixes;
  archive(index, runs, repeated_prefixes);
  // The layout comes from the saved record lengths and the index from its own part of the file;
  // with differing text lengths, positions in one would mean nothing in the other.
  if (index.size() != layout.textLength()) archive.damaged("its index is not of its records");
  return std::unique_ptr<SuffixArrayIndex>(new SuffixArrayIndex(
      std::move(layout), std::move(index), std::move(runs), std::move(repeated_prefixes)));
}

void SuffixArrayIndex::require(bool use, const char* what) const {
  if (!use) throw std::logic_error(std::string("the suffix array was built without ") + what);
}

void SuffixArrayIndex::scan(const std::string& target, int self_record, int* silhouette,
                            RecordsFile* records, const ScanSettings& settings) const {
  if (records) throw std::logic_error("the suffix array makes no relief records");
  // A target of one character is the delimiter alone. It returns before the uses are checked, so
  // it does not throw for an undeclared one.
  if (target.size() <= 1) return;  // no position: nothing to ask
  if (self_record >= 0) {
    // The target is itself part of the indexed text, so its start there is enough to find its
    // repeated prefixes without searching the index.
    require(uses.self_scans, "scans of the reference itself");
    scanSelf(repeated_prefixes, static_cast<std::size_t>(layout().forwardStart(self_record)),
             target, silhouette, settings);
  } else {
    require(uses.other_scans, "scans of other targets");
    scanTarget(index, target, silhouette, settings);
  }
}

std::vector<RepeatPair> SuffixArrayIndex::pairs(bool self,
                                                const std::vector<std::string_view>& targets,
                                                int min_length) const {
  require(uses.pairs, "pairs");
  return findTargetPairs(index, runs, layout(), self, targets, min_length);
}

std::size_t SuffixArrayIndex::size_in_bytes() const {
  return sizeof *this + index.size_in_bytes() + runs.size_in_bytes() +
         repeated_prefixes.size_in_bytes();
}
