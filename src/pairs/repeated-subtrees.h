#ifndef RELIEF_PAIRS_REPEATED_SUBTREES_H
#define RELIEF_PAIRS_REPEATED_SUBTREES_H

#include <vector>

#include "relief/graph/cdawg.h"

// The parts of a graph's suffix-link tree where the words are at least
// `min_length` long and occur at least twice. A suffix-link child is always
// longer than its parent and occurs no more often, so these parts are whole
// subtrees hanging from the rest of the tree; copies of a long word are
// found in them only.
namespace repeated_subtrees {

using Vertex = CDAWG::Vertex;

// The roots of those subtrees, in the order the graph made them, found in
// one pass through the graph's vertices; `repeated(v)` is called on the way
// for every vertex whose words are at least min_length long and occur at
// least twice: the vertices of the subtrees but their leaves that occur
// once.
template <class Repeated>
std::vector<Vertex*> findTops(const CDAWG& graph, int min_length, Repeated&& repeated) {
  std::vector<Vertex*> tops;
  for (std::size_t i = 1; i < graph.vertexCount(); ++i) {
    Vertex* v = graph.vertexAt(i);
    if (v->llp() < min_length || v->getFrequency() < 2) continue;
    repeated(v);
    if (v->get_suffix_parent()->llp() < min_length) tops.push_back(v);
  }
  return tops;
}

// The vertices of top's subtree that `enter` lets in (a vertex left out
// is not entered, nor anything below it), bottom-up: `finish(v, children,
// count)` gets the states that it returned for the children of v that were
// entered (count of them, in a row) and returns v's own. The walk climbs the
// tree's parent links instead of keeping a stack of the vertices on its way,
// and enters each vertex's most frequent child first: the states kept at
// once (in `kept`, which it leaves as it found it) are then at most a few
// per halving of the frequency, whatever the depth of the tree (a run of a
// million equal bases).
template <class State, class Enter, class Finish>
void bottomUp(Vertex* top, std::vector<State>& kept, Enter&& enter, Finish&& finish) {
  using relief::SuffixTree;
  const auto heaviest = [&enter](const Vertex* v) {
    Vertex* best = nullptr;
    for (Vertex* c = SuffixTree::firstChild(v); c; c = SuffixTree::nextSibling(c))
      if (enter(c) && (!best || c->getFrequency() > best->getFrequency())) best = c;
    return best;
  };
  // The child of v to enter after `done` (or first, when null).
  const auto nextChild = [&heaviest, &enter](const Vertex* v, const Vertex* done) {
    Vertex* heavy = heaviest(v);
    if (!done) return heavy;
    Vertex* c = done == heavy ? SuffixTree::firstChild(v) : SuffixTree::nextSibling(done);
    while (c && (c == heavy || !enter(c))) c = SuffixTree::nextSibling(c);
    return c;
  };
  Vertex* v = top;
  for (;;) {
    while (Vertex* c = nextChild(v, nullptr)) v = c;
    for (;;) {
      std::size_t children = 0;
      for (const Vertex* c = SuffixTree::firstChild(v); c; c = SuffixTree::nextSibling(c))
        children += enter(c);
      State state = finish(v, kept.data() + (kept.size() - children), children);
      kept.resize(kept.size() - children);
      if (v == top) return;
      kept.push_back(state);
      Vertex* parent = SuffixTree::parent(v);
      if (Vertex* sibling = nextChild(parent, v)) {
        v = sibling;
        break;
      }
      v = parent;
    }
  }
}

}  // namespace repeated_subtrees

#endif
