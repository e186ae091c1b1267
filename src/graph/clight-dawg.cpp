/*
 * Builds the graph online: DAWGBuild feeds the text one character at a time to Update, or to
 * Update_mod when a trim is given, and each step starts from the vertex the previous one returned.
 * Both steps take the new vertex's suffix parent from linkNewVertex and hand it Split as the
 * callback that divides a vertex. hasString searches the finished graph.
 */
#include "relief/graph/clight-dawg.h"

#include <stdexcept>
#include <string>

#include "relief/graph/find-query.h"
#include "relief/graph/frontier.h"
#include "relief/text/message-line.h"

CLightDAWG::CLightDAWG(const std::string& s) : CKmerContainer(s) { DAWGBuild(-1); }
CLightDAWG::CLightDAWG(const std::vector<std::string>& seqs) : CKmerContainer(seqs) {
  DAWGBuild(-1);
}
CLightDAWG::CLightDAWG(std::shared_ptr<const CTextContainer> t) : CKmerContainer(std::move(t)) {
  DAWGBuild(-1);
}
CLightDAWG::CLightDAWG(const std::string& s, int trim) : CKmerContainer(s) { DAWGBuild(trim); }
CLightDAWG::CLightDAWG(const std::vector<std::string>& seqs, int trim) : CKmerContainer(seqs) {
  DAWGBuild(trim);
}
CLightDAWG::CLightDAWG(std::shared_ptr<const CTextContainer> t, int trim)
    : CKmerContainer(std::move(t)) {
  DAWGBuild(trim);
}

void CLightDAWG::DAWGBuild(int trim) {
  expectUnbuilt("CLightDAWG");
  const CTextContainer* text = text_container.get();
  const std::size_t n = text ? text->length_raw() : 0;
  if (trim == 0 && n > 0) throw std::invalid_argument("the trim length must be at least 1, not 0");
  if (trim >= 0)
    relief::writeMessageLine("Building a shaved DAWG with the trim of length " +
                             std::to_string(trim));
  // The root, then at most two vertices a character (DNA gives about 1.7n).
  reservePool(2 * n + 1);
  root = makeVertex(0, text);
  Vertex* last = root;
  for (std::size_t i = 0; i < n; ++i) {
    const int pos = static_cast<int>(i);
    last = trim < 0 ? Update(last, pos, text->get_character(pos))
                    : Update_mod(last, pos, text->get_character(pos), trim);
  }
}

CLightDAWG::Vertex* CLightDAWG::Update(Vertex* last, int pos, char c) {
  const CTextContainer* text = text_container.get();
  const int index = text->c2i(c);
  // The prefix ending at pos has pos + 1 characters, which is the new vertex's longest word.
  Vertex* created = makeVertex(pos + 1, text);
  created->set_suffix_parent(linkNewVertex(
      last, created, index, [&](Vertex* p, Vertex* q) { return Split(p, q, c, -1); }));
  return created;
}

CLightDAWG::Vertex* CLightDAWG::Update_mod(Vertex* last, int, char c, int trim) {
  const CTextContainer* text = text_container.get();
  const int index = text->c2i(c);
  // Once every word of last is trim long, the step extends the shorter ones.
  Vertex* v = last->lsp() >= trim ? last->get_suffix_parent() : last;
  // A word met before already has its vertex, so the build goes on from there. A negative index
  // has no edge slot and must not reach poolEdgeAt.
  if (index >= 0 && v->poolEdgeAt(index)) return v->poolEdgeAt(index);
  Vertex* w = makeVertex(0, text);
  // The length is capped at the trim: with trim 3, a v of llp 1 gives 2, and a v of llp 3 gives 3,
  // not 4.
  w->set_llp(v->llp() + 1 > trim ? trim : v->llp() + 1);
  w->set_suffix_parent(
      linkNewVertex(v, w, index, [&](Vertex* p, Vertex* q) { return Split(p, q, c, trim); }));
  return w;
}

CLightDAWG::Vertex* CLightDAWG::Split(Vertex* p, Vertex* q, char c, int trim) {
  Vertex* copy = copyForSplit(p, q, text_container->c2i(c));
  // The copy goes between q and its old suffix parent, so it must read that parent before q is
  // relinked; in the other order it would become its own parent.
  copy->set_suffix_parent(q->get_suffix_parent());
  q->set_suffix_parent(copy);
  // All that is left in q has trim characters: it leads nowhere any more.
  if (trim > 0 && q->lsp() == trim) q->clearEdges();
  return copy;
}

bool CLightDAWG::hasString(const std::string& query, int k) const {
  return findQuery(query, this, k).get_num_FLIs() > 0;
}
