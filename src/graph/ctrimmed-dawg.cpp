#include "graph/ctrimmed-dawg.h"

#include <iostream>
#include <stdexcept>

CTrimmedDAWG::CTrimmedDAWG(const std::string& s, int trim) : CKmerContainer(s) { DAWGBuild(trim); }
CTrimmedDAWG::CTrimmedDAWG(const std::vector<std::string>& seqs, int trim) : CKmerContainer(seqs) {
  DAWGBuild(trim);
}
CTrimmedDAWG::CTrimmedDAWG(std::shared_ptr<const CTextContainer> t, int trim)
    : CKmerContainer(std::move(t)) {
  DAWGBuild(trim);
}

void CTrimmedDAWG::DAWGBuild(int trim) {
  const CTextContainer* text = text_container.get();
  const std::size_t n = text ? text->length_raw() : 0;
  if (trim < 1 && n > 0)
    throw std::invalid_argument("the trim length must be at least 1, not " + std::to_string(trim));
  std::cout << "Building a shaved DAWG with the trim of length " << trim << std::endl;
  // Never more vertices than the full DAWG has; usually fewer.
  reservePool(n + n / 4 * 3 + 1);
  root = makeVertex(0, text);
  Vertex* last = root;
  for (std::size_t i = 0; i < n; ++i)
    last = Update(last, static_cast<int>(i), text->get_character(static_cast<int>(i)), trim);
  root->calc_frequency();
}

CTrimmedDAWG::Vertex* CTrimmedDAWG::Update(Vertex* last, int pos, char c, int trim) {
  const CTextContainer* text = text_container.get();
  const int index = text->c2i(c);
  // Once every word of last is trim long, the step extends the shorter ones.
  Vertex* v = last->lsp() >= trim ? last->get_suffix_parent() : last;
  Vertex* w = v->edgeAt(index);
  if (!w) {
    w = makeVertex(0, text);
    w->set_llp(v->llp() + 1 > trim ? trim : v->llp() + 1);
    Vertex* p = v;
    while (p && !p->edgeAt(index)) {
      p->setEdgeAt(index, w);
      p = p->get_suffix_parent();
    }
    Vertex* parent = root;
    if (p) {
      Vertex* q = p->edgeAt(index);
      parent = q->llp() > p->llp() + 1 ? Split(p, q, c, trim) : q;
    }
    w->set_suffix_parent(parent);
    parent->add_suffix_child(w);
  }
  w->add_position(pos);
  return w;
}

CTrimmedDAWG::Vertex* CTrimmedDAWG::Split(Vertex* p, Vertex* q, char c, int trim) {
  const int index = text_container->c2i(c);
  Vertex* copy = makeVertex(*q);
  copy->set_llp(p->llp() + 1);
  while (p && p->edgeAt(index) == q) {
    p->setEdgeAt(index, copy);
    p = p->get_suffix_parent();
  }
  q->replace_suffix_self(copy);
  copy->add_suffix_child(q);
  if (trim > 0 && q->lsp() == trim) q->clearEdges();
  return copy;
}
