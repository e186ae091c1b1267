#include "relief/pairs/shared-matches.h"

#include <algorithm>
#include <stdexcept>

#include "relief/pairs/pair-order.h"
#include "relief/pairs/repeat-pairs.h"
#include "relief/pairs/repeated-subtrees.h"

using namespace match_letters;

// The reference's end positions found so far in a subtree, and the target
// positions hanging there, by the class of the character after them.
struct SharedMatches::Ends {
  ItemGroups<kClasses> references;
  ItemGroups<kClasses> targets;  // indexes into `hanging`
};

SharedMatches::SharedMatches(const CDAWG& g, ReferenceLayout reference, int min_length)
    : graph(g),
      text(*g.getTextContainer()),
      layout(std::move(reference)),
      runs(static_cast<int>(text.length_raw()), [this](int k) { return text.get_character(k); }),
      least(std::max(min_length, 1)),
      repeats(g),
      below(g) {
  if (layout.textLength() != static_cast<long long>(text.length_raw()))
    throw std::invalid_argument("the reference's records do not fill the graph's text");
  tops = repeated_subtrees::findTops(graph, least, [this](const Vertex* v) { repeats.set(v); });
}

// The matching walk: at each target position the longest word ending there
// that the reference holds, and the vertex of that word. A position where
// that word is at least min_length long is the end of maximal matches with
// the reference's copies of the word and of its suffixes that are followed
// by another character than the target's next. When the vertex lies outside
// the repeated subtrees, the word's only long suffix that the reference
// holds is the word itself, found once there: the match is maximal when the
// reference's copy cannot go on with the target's next character.
void SharedMatches::addTarget(int record, std::string_view sequence) {
  Vertex* const root = graph.getRoot();
  Vertex* cur = root;
  int matched = 0;
  const int n = static_cast<int>(sequence.size());
  for (int i = 0; i < n; ++i) {
    const char ch = sequence[static_cast<std::size_t>(i)];
    const int index = classOf(ch) == kUnique ? -1 : text.c2i(ch);
    if (index < 0) {
      cur = root;
      matched = 0;
      continue;
    }
    Vertex* next = cur->poolEdgeAt(index);
    if (next) {
      ++matched;
    } else {
      while (cur != root && !next) {
        cur = cur->get_suffix_parent();
        next = cur->poolEdgeAt(index);
      }
      if (!next) {
        cur = root;
        matched = 0;
        continue;
      }
      matched = cur->llp() + 1;
    }
    cur = next;
    if (matched < least) continue;

    const char after = i + 1 < n ? sequence[static_cast<std::size_t>(i) + 1] : '\0';
    const int class_after = classOf(after);
    // A vertex of one occurrence lies in a repeated subtree when its parent
    // does; its parent's number needs no visit to the parent.
    if (cur->getFrequency() >= 2 || repeats[cur->get_suffix_parent()]) {
      hanging.push_back({cur, record, i, matched, class_after});
    } else {
      const int after_index = class_after == kUnique ? -1 : text.c2i(after);
      if (after_index < 0 || !cur->poolEdgeAt(after_index))
        report(record, i, cur->getEndPosition(), matched);
    }
  }
}

std::vector<RepeatPair> SharedMatches::matches() {
  std::sort(hanging.begin(), hanging.end(),
            [](const Hanging& a, const Hanging& b) { return a.vertex < b.vertex; });
  // Only the subtrees where target positions hang are walked, and in them
  // only the parts on the way from those positions up: elsewhere only the
  // reference's positions are wanted.
  for (const Hanging& h : hanging)
    for (const Vertex* v = h.vertex; !below[v]; v = v->get_suffix_parent()) {
      below.set(v);
      if (v->get_suffix_parent()->llp() < least) break;
    }
  std::vector<Ends> kept;
  for (Vertex* top : tops) {
    if (!below[top]) continue;
    nodes.clear();
    repeated_subtrees::bottomUp(
        top, kept, [this](const Vertex* v) { return below[v]; },
        [this](Vertex* v, Ends* children, std::size_t count) {
          return finish(v, children, count);
        });
  }
  hanging.clear();
  sortRepeatPairs(found);
  return std::move(found);
}

// A vertex pairs the target positions that hang below each child with the
// reference's positions of its other children and its own, at the length of
// its longest word; then the target positions that hang at the vertex itself
// with all of its reference positions, at their own match length.
SharedMatches::Ends SharedMatches::finish(const Vertex* v, Ends* children, std::size_t count) {
  Ends ends;
  addReferences(v, ends);
  for (std::size_t k = 0; k < count; ++k) {
    pairAcross(children[k], ends, v->llp());
    pairAcross(ends, children[k], v->llp());
    nodes.join(ends.references, children[k].references);
    nodes.join(ends.targets, children[k].targets);
  }
  // The children without target positions below were not walked: their
  // reference positions are gathered here.
  for (const Vertex* c = relief::SuffixTree::firstChild(v); c;
       c = relief::SuffixTree::nextSibling(c)) {
    if (below[c]) continue;
    Ends references;
    relief::SuffixTree::forEachPreorder(c, [&](const Vertex* u) { addReferences(u, references); });
    pairAcross(ends, references, v->llp());
    nodes.join(ends.references, references.references);
  }
  if (!below[v]) return ends;
  const auto at =
      std::equal_range(hanging.begin(), hanging.end(), Hanging{v, 0, 0, 0, 0},
                       [](const Hanging& a, const Hanging& b) { return a.vertex < b.vertex; });
  for (auto h = at.first; h != at.second; ++h) {
    forEachBit(ends.references.filled, [&](int c) {
      if (stop(h->class_after, c))
        nodes.forEach(ends.references.lists[c],
                      [&](int e) { report(h->record, h->end, e, h->length); });
    });
    nodes.append(ends.targets, h->class_after, static_cast<int>(h - hanging.begin()));
  }
  return ends;
}

// The vertex's own reference position, if it has one that a match may end at.
void SharedMatches::addReferences(const Vertex* v, Ends& ends) {
  const int own = v->getEndPosition();
  if (own < 0 || runs.matchableEndingAt(own) < least) return;
  const int after = own + 1 < static_cast<int>(text.length_raw())
                        ? classOf(text.get_character(own + 1))
                        : kUnique;
  nodes.append(ends.references, after, own);
}

void SharedMatches::pairAcross(const Ends& targets, const Ends& references, int word) {
  forEachBit(targets.targets.filled, [&](int x) {
    forEachBit(references.references.filled, [&](int y) {
      if (!stop(x, y)) return;
      nodes.forEach(targets.targets.lists[x], [&](int t) {
        const Hanging& h = hanging[static_cast<std::size_t>(t)];
        nodes.forEach(references.references.lists[y],
                      [&](int e) { report(h.record, h.end, e, word); });
      });
    });
  });
}

void SharedMatches::report(int record, int end, int reference_end, int word) {
  const ReferenceLayout::Place place = layout.locate(reference_end - word + 1, word);
  found.push_back({record, end - word + 1, place.record, place.start, word, place.reverse});
}

std::size_t SharedMatches::size_in_bytes() const {
  return sizeof *this + runs.size_in_bytes() + tops.capacity() * sizeof(Vertex*) +
         repeats.size_in_bytes() + below.size_in_bytes() + hanging.capacity() * sizeof(Hanging) +
         nodes.size_in_bytes() + found.capacity() * sizeof(RepeatPair);
}

std::vector<RepeatPair> findSharedMatches(const CDAWG& graph, const ReferenceLayout& layout,
                                          const std::vector<std::string_view>& targets,
                                          int min_length) {
  SharedMatches matches(graph, layout, min_length);
  for (std::size_t r = 0; r < targets.size(); ++r)
    matches.addTarget(static_cast<int>(r), targets[r]);
  return matches.matches();
}

std::vector<RepeatPair> findTargetPairs(const CDAWG& graph, const ReferenceLayout& layout,
                                        bool self, const std::vector<std::string_view>& targets,
                                        int min_length) {
  return self ? findRepeatPairs(graph, layout, min_length)
              : findSharedMatches(graph, layout, targets, min_length);
}
