/*
 * Joins a reference's named records into one upper-case text and maps its positions back to
 * records. Both load and fromRecords pass records in file order to add, which validates, folds and
 * appends them, then call finish once to take the text over, collect its letters and rank the
 * names. names and starts run in parallel, indexed by record, and recordAt relies on starts
 * ascending.
 */
#include "relief/find/reference.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "relief/sequences/fasta-reader.h"
#include "relief/sequences/record-choice.h"
#include "relief/sequences/track-name.h"

Reference Reference::load(const std::string& path) {
  FastaFile file = readFasta(path);
  if (!file.before_first_header.empty())
    throw std::runtime_error(path + " has a record without a name (is it FASTA?)");
  auto folded = std::make_shared<CTextContainer>();
  Reference reference;
  for (std::size_t k = 0; k < file.records.size(); ++k) {
    FastaRecord& record = file.records[k];
    reference.add(*folded, sequenceName(record.header), std::move(record.sequence), path, k);
  }
  reference.finish(std::move(folded), path);
  return reference;
}

Reference Reference::fromRecords(const CTextContainer& file, const std::string& source) {
  std::vector<int> lengths;
  file.get_interval_lengths(lengths);
  auto folded = std::make_shared<CTextContainer>();
  Reference reference;
  int from = 0;
  for (std::size_t k = 0; k < lengths.size(); ++k) {
    std::string sequence = file.get_substring(from, lengths[k]);
    // The extra 1 steps over the delimiter; the length is the one before carriage returns are
    // removed.
    from += lengths[k] + 1;
    // Carriage returns of lines that end in them are no bases.
    sequence.erase(std::remove(sequence.begin(), sequence.end(), '\r'), sequence.end());
    reference.add(*folded, file.get_seq_name(static_cast<int>(k)), std::move(sequence), source, k);
  }
  reference.finish(std::move(folded), source);
  return reference;
}

void Reference::add(CTextContainer& folded, const std::string& name, std::string sequence,
                    const std::string& source, std::size_t k) {
  // Positions in the joined text are int, so its length has to stay below that type's maximum.
  constexpr std::size_t kLongest = std::numeric_limits<int>::max() - 1;
  if (name.empty())
    throw std::runtime_error(source + " has a record without a name" +
                             (k == 0 ? " (is it FASTA?)" : ""));
  const std::string fault = trackNameFault(name);
  if (!fault.empty())
    throw std::runtime_error(source + ": record " + printable(name) +
                             " cannot name its sites: its name " + fault);
  const std::size_t delimiter = sequence.find(char_delim());
  if (delimiter != std::string::npos)
    throw std::runtime_error(source + ": " +
                             delimiterFault("record " + printable(name), delimiter + 1));
  // Left out only after its name is checked; a record's index thus counts records with sequence
  // and can fall behind k.
  if (sequence.empty()) return;
  std::transform(sequence.begin(), sequence.end(), sequence.begin(), foldedCase);
  if (folded.length_raw() + sequence.size() + 1 > kLongest)
    throw std::runtime_error(source + " holds more than " + std::to_string(kLongest) + " bases");
  // Must precede addSequence: a first record of 5 letters starts at 0, the next at 5 + 1 = 6, past
  // the delimiter.
  starts.push_back(static_cast<int>(folded.length_raw() + (folded.length_raw() ? 1 : 0)));
  folded.addSequence(sequence, name);
  names.push_back(name);
}

void Reference::finish(std::shared_ptr<CTextContainer> folded, const std::string& source) {
  if (names.empty()) throw std::runtime_error(source + " holds no sequence");
  // Code 0 is passed over, so that hasLetter refuses the delimiter.
  for (int i = 1; i < folded->get_dict_size(); ++i)
    letter[static_cast<unsigned char>(folded->i2c(i))] = true;
  joined = std::move(folded);

  const std::size_t n = names.size();
  // by_rank maps rank to record and ranks is its inverse: names c, a, b give by_rank 1, 2, 0 and
  // ranks 2, 0, 1.
  by_rank.resize(n);
  std::iota(by_rank.begin(), by_rank.end(), std::size_t{0});
  std::stable_sort(by_rank.begin(), by_rank.end(),
                   [&](std::size_t a, std::size_t b) { return names[a] < names[b]; });
  ranks.resize(n);
  for (std::size_t r = 0; r < n; ++r) ranks[by_rank[r]] = r;
}

// Finds the last start not beyond the position: with starts 0 and 6, position 7 gives 2 - 1,
// record 1. A negative position would make the subtraction wrap.
std::size_t Reference::recordAt(int position) const {
  return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), position) -
                                  starts.begin()) -
         1;
}

std::string Reference::letters() const {
  std::string all;
  // The counter is an int, since an unsigned char could not reach 256 to end the loop.
  for (int c = 0; c < 256; ++c)
    if (letter[static_cast<std::size_t>(c)]) all += static_cast<char>(c);
  return all;
}

std::size_t Reference::size_in_bytes() const {
  std::size_t bytes = sizeof *this + joined->size_in_bytes() + starts.capacity() * sizeof(int) +
                      (ranks.capacity() + by_rank.capacity()) * sizeof(std::size_t);
  for (const std::string& name : names) bytes += sizeof name + name.capacity();
  return bytes;
}
