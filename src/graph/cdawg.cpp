#include "relief/graph/cdawg.h"

#include "relief/graph/find-query.h"

CDAWG::CDAWG(const std::string& s) : CKmerContainer(s) { DAWGBuild(); }
CDAWG::CDAWG(const std::vector<std::string>& seqs) : CKmerContainer(seqs) { DAWGBuild(); }
CDAWG::CDAWG(std::shared_ptr<const CTextContainer> t) : CKmerContainer(std::move(t)) {
  DAWGBuild();
}

void CDAWG::DAWGBuild() {
  expectUnbuilt("CDAWG");
  const CTextContainer* text = text_container.get();
  const std::size_t n = text ? text->length_raw() : 0;
  // The root, then at most two vertices a character (DNA gives about 1.7n).
  reservePool(2 * n + 1);
  root = makeVertex(0, text);
  Vertex* last = root;
  for (std::size_t i = 0; i < n; ++i)
    last = Update(last, static_cast<int>(i), text->get_character(static_cast<int>(i)));
  sumFrequencies();
}

// The frequencies that calc_frequency gives the root's subtree, summed in
// decreasing llp order instead of along the tree: a suffix parent is always
// shorter than its children, so each vertex is complete before it is added
// to its parent. The prefix vertex of llp L is the last block of that llp
// from the end of the pool, so the prefixes come in memory order; the copies
// made by Split are bucketed by llp first, so that they too come from a flat
// list that can be read ahead.
void CDAWG::sumFrequencies() {
  const std::size_t n = text_container->length_raw();
  // Counted per llp, then placed from the end of each bucket backwards, which
  // leaves the copies of llp L at first[L + 1] .. first[L + 2].
  std::vector<int> first(n + 3, 0);
  for (std::size_t i = 1; i < pool.size(); ++i) {
    const Vertex* v = pool.at(i);
    if (v->end_position < 0) ++first[static_cast<std::size_t>(v->llp()) + 1];
  }
  for (std::size_t length = 1; length < first.size(); ++length) first[length] += first[length - 1];
  std::vector<int> copies(static_cast<std::size_t>(first.back()));
  for (std::size_t i = 1; i < pool.size(); ++i) {
    const Vertex* v = pool.at(i);
    if (v->end_position < 0)
      copies[static_cast<std::size_t>(--first[static_cast<std::size_t>(v->llp()) + 1])] =
          static_cast<int>(i);
  }
  auto addToParent = [](Vertex* v) {
    Vertex* parent = v->get_suffix_parent();
    parent->setFrequency(parent->getFrequency() + v->getFrequency());
  };
  // Vertices and their parents are spread over the whole pool; asking for
  // them a few places ahead overlaps their cache misses.
  constexpr std::size_t kAhead = 16;
  std::size_t block = pool.size();
  for (std::size_t length = n; length >= 1; --length) {
    if (block > kAhead) __builtin_prefetch(pool.at(block - kAhead)->get_suffix_parent(), 1);
    Vertex* prefix;
    do prefix = pool.at(--block);
    while (static_cast<std::size_t>(prefix->llp()) != length);
    addToParent(prefix);
    // Decreasing lengths read the copies from the end of the list backwards.
    for (std::size_t j = static_cast<std::size_t>(first[length + 2]);
         j > static_cast<std::size_t>(first[length + 1]);) {
      --j;
      if (j >= 2 * kAhead)
        __builtin_prefetch(pool.at(static_cast<std::size_t>(copies[j - 2 * kAhead])));
      if (j >= kAhead)
        __builtin_prefetch(
            pool.at(static_cast<std::size_t>(copies[j - kAhead]))->get_suffix_parent(), 1);
      addToParent(pool.at(static_cast<std::size_t>(copies[j])));
    }
  }
}

CDAWG::Vertex* CDAWG::Update(Vertex* last, int pos, char c) {
  const CTextContainer* text = text_container.get();
  const int index = text->c2i(c);
  Vertex* created = makeVertex(pos + 1, text);
  created->add_position(pos);
  Vertex* parent =
      linkNewVertex(last, created, index, [&](Vertex* p, Vertex* q) { return Split(p, q, c); });
  created->set_suffix_parent(parent);
  parent->add_suffix_child(created);
  return created;
}

CDAWG::Vertex* CDAWG::Split(Vertex* p, Vertex* q, char c) {
  return splitOff(p, q, text_container->c2i(c));
}

void CDAWG::findString(const std::string& query, int k, std::set<int>& end_positions) {
  findEndPositions(this, query, k, end_positions);
}
void CDAWG::findString(const std::string& query, int k, std::vector<int>& end_positions) {
  findEndPositions(this, query, k, end_positions);
}
void CDAWG::findString(const std::string& query, int k, std::vector<std::pair<int, int>>& hits) {
  findHits(this, query, k, hits);
}
