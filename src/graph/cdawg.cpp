#include "graph/cdawg.h"

CDAWG::CDAWG(const std::string& s) : CKmerContainer(s) { DAWGBuild(); }
CDAWG::CDAWG(const std::vector<std::string>& seqs) : CKmerContainer(seqs) { DAWGBuild(); }
CDAWG::CDAWG(std::shared_ptr<const CTextContainer> t) : CKmerContainer(std::move(t)) {
  DAWGBuild();
}

CDAWG::~CDAWG() { destroyVertices(); }

void CDAWG::DAWGBuild() {
  const CTextContainer* text = text_container.get();
  const std::size_t n = text ? text->length_raw() : 0;
  // A DAWG of n characters has at most 2n - 1 vertices; DNA gives about 1.7n.
  reservePool(n + n / 4 * 3 + 1);
  root = makeVertex(0, text);
  Vertex* last = root;
  for (std::size_t i = 0; i < n; ++i)
    last = Update(last, static_cast<int>(i), text->get_character(static_cast<int>(i)));
  root->calc_frequency();
}

CDAWG::Vertex* CDAWG::Update(Vertex* last, int pos, char c) {
  const CTextContainer* text = text_container.get();
  const int index = text->c2i(c);
  Vertex* created = makeVertex(pos + 1, text);
  created->add_position(pos);
  Vertex* p = last;
  while (p && !p->edgeAt(index)) {
    p->setEdgeAt(index, created);
    p = p->get_suffix_parent();
  }
  Vertex* parent = root;
  if (p) {
    Vertex* q = p->edgeAt(index);
    parent = q->llp() > p->llp() + 1 ? Split(p, q, c) : q;
  }
  created->set_suffix_parent(parent);
  parent->add_suffix_child(created);
  return created;
}

CDAWG::Vertex* CDAWG::Split(Vertex* p, Vertex* q, char c) {
  const int index = text_container->c2i(c);
  Vertex* copy = makeVertex(*q);
  copy->set_llp(p->llp() + 1);
  while (p && p->edgeAt(index) == q) {
    p->setEdgeAt(index, copy);
    p = p->get_suffix_parent();
  }
  q->replace_suffix_self(copy);
  copy->add_suffix_child(q);
  return copy;
}
