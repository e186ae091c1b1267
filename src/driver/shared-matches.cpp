#include "relief/driver/shared-matches.h"

#include <algorithm>
#include <stdexcept>

#include "relief/driver/pair-order.h"
#include "relief/driver/repeated-subtrees.h"

using namespace match_letters;

// The reference's end positions found so far in a subtree, and the target
// positions hanging there, by the class of the character after them.
struct SharedMatches::Ends {
  ItemList references[kClasses];
  ItemList targets[kClasses];  // indexes into `hanging`
};

SharedMatches::SharedMatches(const CDAWG& g, ReferenceLayout reference, int min_length)
    : graph(g),
      text(*g.getTextContainer()),
      layout(std::move(reference)),
      runs(static_cast<int>(text.length_raw()), [this](int k) { return text.get_character(k); }),
      least(std::max(min_length, 1)),
      tops(repeated_subtrees::findTops(g, least)),
      repeats(g.vertexCount() / 64 + 1) {
  if (layout.textLength() != static_cast<long long>(text.length_raw()))
    throw std::invalid_argument("the reference's records do not fill the graph's text");
  for (Vertex* top : tops)
    relief::SuffixTree::forEachPreorder(top, [this](const Vertex* v) {
      const std::size_t k = graph.vertexIndex(v);
      repeats[k / 64] |= std::uint64_t{1} << (k % 64);
    });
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
    if (inRepeats(cur)) {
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
  std::vector<Ends> kept;
  for (Vertex* top : tops) {
    nodes.clear();
    repeated_subtrees::bottomUp(top, kept, [this](Vertex* v, Ends* children, std::size_t count) {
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
  const int own = v->getEndPosition();
  if (own >= 0 && runs.matchableEndingAt(own) >= least) {
    const int after = own + 1 < static_cast<int>(text.length_raw())
                          ? classOf(text.get_character(own + 1))
                          : kUnique;
    nodes.append(ends.references[after], own);
  }
  for (std::size_t k = 0; k < count; ++k) {
    pairAcross(children[k], ends, v->llp());
    pairAcross(ends, children[k], v->llp());
    for (int c = 0; c < kClasses; ++c) {
      nodes.join(ends.references[c], children[k].references[c]);
      nodes.join(ends.targets[c], children[k].targets[c]);
    }
  }
  const auto at =
      std::equal_range(hanging.begin(), hanging.end(), Hanging{v, 0, 0, 0, 0},
                       [](const Hanging& a, const Hanging& b) { return a.vertex < b.vertex; });
  for (auto h = at.first; h != at.second; ++h) {
    for (int c = 0; c < kClasses; ++c)
      if (stop(h->class_after, c))
        nodes.forEach(ends.references[c], [&](int e) { report(h->record, h->end, e, h->length); });
    nodes.append(ends.targets[h->class_after], static_cast<int>(h - hanging.begin()));
  }
  return ends;
}

void SharedMatches::pairAcross(const Ends& targets, const Ends& references, int word) {
  for (int x = 0; x < kClasses; ++x)
    for (int y = 0; y < kClasses; ++y)
      if (stop(x, y) && !targets.targets[x].empty() && !references.references[y].empty())
        nodes.forEach(targets.targets[x], [&](int t) {
          const Hanging& h = hanging[static_cast<std::size_t>(t)];
          nodes.forEach(references.references[y], [&](int e) { report(h.record, h.end, e, word); });
        });
}

void SharedMatches::report(int record, int end, int reference_end, int word) {
  const ReferenceLayout::Place place = layout.locate(reference_end - word + 1, word);
  found.push_back({record, end - word + 1, place.record, place.start, word, place.reverse});
}

std::size_t SharedMatches::size_in_bytes() const {
  return sizeof *this + runs.size_in_bytes() + tops.capacity() * sizeof(Vertex*) +
         repeats.capacity() * sizeof(std::uint64_t) + hanging.capacity() * sizeof(Hanging) +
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
