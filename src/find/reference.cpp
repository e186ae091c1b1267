#include "relief/find/reference.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "relief/sequences/track-name.h"
#include "relief/find/unreadable-file.h"

Reference Reference::load(const std::string& path) {
  CTextContainer file;
  if (!file.load(path.c_str(), 1)) throw std::runtime_error(unreadableFile(path));
  return fromRecords(file, path);
}

Reference Reference::fromRecords(const CTextContainer& file, const std::string& source) {
  std::vector<int> lengths;
  file.get_interval_lengths(lengths);
  auto folded = std::make_shared<CTextContainer>();
  Reference reference;
  constexpr std::size_t kLongest = std::numeric_limits<int>::max() - 1;
  std::string sequence;
  int from = 0;
  for (std::size_t k = 0; k < lengths.size(); ++k) {
    sequence = file.get_substring(from, lengths[k]);
    from += lengths[k] + 1;
    const std::string name = file.get_seq_name(static_cast<int>(k));
    if (name.empty())
      throw std::runtime_error(source + " has a record without a name" +
                               (k == 0 ? " (is it FASTA?)" : ""));
    const std::string fault = trackNameFault(name);
    if (!fault.empty())
      throw std::runtime_error(source + ": record " + printable(name) +
                               " cannot name its sites: its name " + fault);
    // Carriage returns of lines that end in them are no bases.
    sequence.erase(std::remove(sequence.begin(), sequence.end(), '\r'), sequence.end());
    if (sequence.find(char_delim()) != std::string::npos)
      throw std::runtime_error(source + ": record " + name + " holds '" + char_delim() +
                               "', which ends a record here");
    if (sequence.empty()) continue;
    std::transform(sequence.begin(), sequence.end(), sequence.begin(), foldedCase);
    if (folded->length_raw() + sequence.size() + 1 > kLongest)
      throw std::runtime_error(source + " holds more than " + std::to_string(kLongest) + " bases");
    reference.starts.push_back(
        static_cast<int>(folded->length_raw() + (folded->length_raw() ? 1 : 0)));
    folded->addSequence(sequence, name);
    reference.names.push_back(name);
  }
  if (reference.names.empty()) throw std::runtime_error(source + " holds no sequence");

  for (int i = 1; i < folded->get_dict_size(); ++i)
    reference.letter[static_cast<unsigned char>(folded->i2c(i))] = true;
  reference.joined = std::move(folded);

  const std::size_t n = reference.names.size();
  reference.by_rank.resize(n);
  std::iota(reference.by_rank.begin(), reference.by_rank.end(), std::size_t{0});
  std::stable_sort(
      reference.by_rank.begin(), reference.by_rank.end(),
      [&](std::size_t a, std::size_t b) { return reference.names[a] < reference.names[b]; });
  reference.ranks.resize(n);
  for (std::size_t r = 0; r < n; ++r) reference.ranks[reference.by_rank[r]] = r;
  return reference;
}

std::size_t Reference::recordAt(int position) const {
  return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), position) -
                                  starts.begin()) -
         1;
}

std::string Reference::letters() const {
  std::string all;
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
