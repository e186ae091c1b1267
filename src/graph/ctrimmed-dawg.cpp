#include "relief/graph/ctrimmed-dawg.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "relief/graph/find-query.h"
#include "relief/text/message-line.h"

CTrimmedDAWG::CTrimmedDAWG(const std::string& s, int trim) : CKmerContainer(s) { DAWGBuild(trim); }
CTrimmedDAWG::CTrimmedDAWG(const std::vector<std::string>& seqs, int trim) : CKmerContainer(seqs) {
  DAWGBuild(trim);
}
CTrimmedDAWG::CTrimmedDAWG(std::shared_ptr<const CTextContainer> t, int trim)
    : CKmerContainer(std::move(t)) {
  DAWGBuild(trim);
}

void CTrimmedDAWG::DAWGBuild(int trim) {
  expectUnbuilt("CTrimmedDAWG");
  const CTextContainer* text = text_container.get();
  const std::size_t n = text ? text->length_raw() : 0;
  if (trim < 1 && n > 0)
    throw std::invalid_argument("the trim length must be at least 1, not " + std::to_string(trim));
  relief::writeMessageLine("Building a shaved DAWG with the trim of length " +
                           std::to_string(trim));
  // The root, then at most two vertices a character.
  reservePool(2 * n + 1);
  root = makeVertex(0, text);
  Vertex* last = root;
  for (std::size_t i = 0; i < n; ++i)
    last = Update(last, static_cast<int>(i), text->get_character(static_cast<int>(i)), trim);
  sumFrequencies(static_cast<int>(std::min<std::size_t>(n, static_cast<std::size_t>(trim))));
}

// The frequencies that calc_frequency gives the root's subtree, summed in
// decreasing llp order instead of along the tree: a suffix parent is always
// shorter than its children, so each vertex is complete before it is added
// to its parent, and each length's vertices come in memory order. A byte per
// vertex holds its llp for the passes, one per length up to the trim; a trim
// beyond what a byte holds walks the tree.
void CTrimmedDAWG::sumFrequencies(int longest) {
  if (longest > 255) {
    root->calc_frequency();
    return;
  }
  const std::size_t count = pool.size();
  std::vector<unsigned char> length(count);
  for (std::size_t i = 1; i < count; ++i) length[i] = static_cast<unsigned char>(pool.at(i)->llp());
  const unsigned char* const first = length.data();
  const unsigned char* const end = first + count;
  for (int l = longest; l >= 1; --l)
    for (const unsigned char* at = first; (at = static_cast<const unsigned char*>(std::memchr(
                                               at, l, static_cast<std::size_t>(end - at))));
         ++at) {
      Vertex* v = pool.at(static_cast<std::size_t>(at - first));
      Vertex* parent = v->get_suffix_parent();
      parent->setFrequency(parent->getFrequency() + v->getFrequency());
    }
}

CTrimmedDAWG::Vertex* CTrimmedDAWG::Update(Vertex* last, int pos, char c, int trim) {
  const CTextContainer* text = text_container.get();
  const int index = text->c2i(c);
  // Once every word of last is trim long, the step extends the shorter ones.
  Vertex* v = last->lsp() >= trim ? last->get_suffix_parent() : last;
  // The text's own characters are in its alphabet; any other has no slot.
  const bool inAlphabet = index >= 0;
  Vertex* w = inAlphabet ? v->poolEdgeAt(index) : nullptr;
  if (!w) {
    w = makeVertex(0, text);
    w->set_llp(v->llp() + 1 > trim ? trim : v->llp() + 1);
    Vertex* parent =
        linkNewVertex(v, w, index, [&](Vertex* p, Vertex* q) { return Split(p, q, c, trim); });
    w->set_suffix_parent(parent);
    parent->add_suffix_child(w);
  }
  w->add_position(pos);
  return w;
}

CTrimmedDAWG::Vertex* CTrimmedDAWG::Split(Vertex* p, Vertex* q, char c, int trim) {
  Vertex* copy = splitOff(p, q, text_container->c2i(c));
  // All that is left in q has trim characters: it leads nowhere any more.
  if (trim > 0 && q->lsp() == trim) q->clearEdges();
  return copy;
}

void CTrimmedDAWG::findString(const std::string& query, int k, std::set<int>& end_positions) {
  findEndPositions(this, query, k, end_positions);
}
void CTrimmedDAWG::findString(const std::string& query, int k, std::vector<int>& end_positions) {
  findEndPositions(this, query, k, end_positions);
}
void CTrimmedDAWG::findString(const std::string& query, int k,
                              std::vector<std::pair<int, int>>& hits) {
  findHits(this, query, k, hits);
}
