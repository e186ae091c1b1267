#ifndef RELIEF_FIND_REFERENCE_H
#define RELIEF_FIND_REFERENCE_H

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "relief/text/text-container.h"

// A letter as relief-find compares it: ASCII letters in upper case, so that
// soft-masked (lower-case) stretches of a genome and lower-case queries
// match as their bases do.
inline char foldedCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Every record of a FASTA file, read as relief reads it (fasta-reader.h) and
// folded to upper case, in one container, so that its graph is built once:
// the delimiter between two records keeps any match from running across
// them. Records are known by their index in the
// file and by their rank in output order: byte order of their names (the
// order `LC_ALL=C sort -k1,1` gives), ties in file order.
class Reference {
 public:
  // Throws std::runtime_error naming the file when it cannot be read, holds
  // no sequence, has a record without a name (sequence above the first
  // header too), or holds the delimiter.
  static Reference load(const std::string& path);
  // The same from records already read, `source` naming them in messages:
  // the container's sequences under their names, carriage returns left out.
  static Reference fromRecords(const CTextContainer& records, const std::string& source);

  const std::shared_ptr<const CTextContainer>& text() const { return joined; }
  std::size_t records() const { return names.size(); }
  const std::string& name(std::size_t record) const { return names[record]; }
  // Where the record starts in the joined text.
  int start(std::size_t record) const { return starts[record]; }
  // The record that holds a position of the joined text.
  std::size_t recordAt(int position) const;
  std::size_t rank(std::size_t record) const { return ranks[record]; }
  std::size_t recordOfRank(std::size_t rank) const { return by_rank[rank]; }

  // Whether c (folded) is a letter of the reference; the delimiter is none.
  bool hasLetter(char c) const { return letter[static_cast<unsigned char>(c)]; }
  // The reference's letters in byte order, for messages.
  std::string letters() const;

  std::size_t size_in_bytes() const;

 private:
  Reference() = default;

  // Adds record k, folded, under its name; the name must name sites and
  // the sequence may not hold the delimiter. A record without sequence adds
  // nothing.
  void add(CTextContainer& folded, const std::string& name, std::string sequence,
           const std::string& source, std::size_t k);
  // Takes the joined records in, once every one is added.
  void finish(std::shared_ptr<CTextContainer> folded, const std::string& source);

  std::shared_ptr<const CTextContainer> joined;
  std::vector<std::string> names;
  std::vector<int> starts;
  std::vector<std::size_t> ranks, by_rank;
  std::array<bool, 256> letter{};
};

#endif
