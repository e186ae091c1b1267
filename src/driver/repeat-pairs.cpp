#include "relief/driver/repeat-pairs.h"

#include <algorithm>
#include <stdexcept>

#include "relief/driver/item-lists.h"
#include "relief/driver/match-letters.h"
#include "relief/driver/pair-order.h"
#include "relief/driver/repeated-subtrees.h"

namespace {

using repeated_subtrees::Vertex;
using namespace match_letters;

// The end positions found so far in a subtree, by the class of the
// character after them and by strand (0 the records, 1 their reverse
// complements), and one of them.
struct Ends {
  ItemList lists[kClasses][2];
  int sample = -1;
};

// Pairs are found where the suffix-link tree joins their end positions: at
// the lowest vertex whose words end at both, the longest common word ending
// there is the vertex's longest one, so the copies cannot be extended to
// the left; they cannot be extended to the right when the characters after
// them differ. A vertex pairs the end positions of each of its children with
// those of its other children and its own, in different classes.
//
// Characters that match nothing cut words short. All end positions below a
// vertex share its longest word; when that word holds such a character
// ("dirty"), every position below has the same stretch of bases before it,
// shorter than the vertex's words, and every two of them with different
// characters after them are a pair of that stretch. Such pairs are found at
// the highest dirty vertex of the subtree; no pair is found below it.
class SelfPairs {
 public:
  SelfPairs(const CDAWG& graph, const ReferenceLayout& reference, int min_length)
      : text(*graph.getTextContainer()),
        layout(reference),
        length(static_cast<int>(text.length_raw())),
        runs(length, [this](int k) { return text.get_character(k); }),
        least(min_length) {}

  std::vector<RepeatPair> find(const std::vector<Vertex*>& tops) {
    std::vector<Ends> kept;
    for (Vertex* top : tops) {
      nodes.clear();
      repeated_subtrees::bottomUp(top, kept, [this](Vertex* v, Ends* children, std::size_t count) {
        return finish(v, children, count);
      });
    }
    sortRepeatPairs(found);
    return std::move(found);
  }

 private:
  Ends finish(const Vertex* v, Ends* children, std::size_t count) {
    Ends ends;
    const int own = v->getEndPosition();
    if (own >= 0 && runs.matchableEndingAt(own) >= least) {
      nodes.append(ends.lists[classAfter(own)][layout.isReverse(own)], own);
      ends.sample = own;
    }
    for (std::size_t k = 0; k < count && ends.sample < 0; ++k) ends.sample = children[k].sample;
    if (ends.sample < 0) return ends;

    const int bases = runs.matchableEndingAt(ends.sample);
    const bool dirty = bases < v->llp();
    for (std::size_t k = 0; k < count; ++k) {
      if (!dirty) pairAcross(ends, children[k], v->llp());
      for (int c = 0; c < kClasses; ++c)
        for (int strand = 0; strand < 2; ++strand)
          nodes.join(ends.lists[c][strand], children[k].lists[c][strand]);
    }
    if (dirty && bases >= std::max(least, v->get_suffix_parent()->llp())) pairWithin(ends, bases);
    return ends;
  }

  int classAfter(int end) const {
    return end + 1 < length ? classOf(text.get_character(end + 1)) : kUnique;
  }

  // Two positions both on the reverse complements give the mirror image of
  // a pair on the records, found there too; they are not paired.
  template <class Each>
  void eachStrandPair(const ItemList (&a)[2], const ItemList (&b)[2], Each&& each) {
    for (const auto& [x, y] : {std::pair{0, 0}, {0, 1}, {1, 0}})
      if (!a[x].empty() && !b[y].empty())
        nodes.forEach(a[x], [&](int p) { nodes.forEach(b[y], [&](int q) { each(p, q); }); });
  }

  void pairAcross(const Ends& a, const Ends& b, int word) {
    for (int x = 0; x < kClasses; ++x)
      for (int y = 0; y < kClasses; ++y)
        if (stop(x, y))
          eachStrandPair(a.lists[x], b.lists[y], [&](int p, int q) { report(p, q, word); });
  }

  void pairWithin(const Ends& ends, int word) {
    for (int x = 0; x < kClasses; ++x)
      for (int y = x + 1; y < kClasses; ++y)
        eachStrandPair(ends.lists[x], ends.lists[y], [&](int p, int q) { report(p, q, word); });
    const ItemList(&unique)[2] = ends.lists[kUnique];
    nodes.forEachTwo(unique[0], [&](int p, int q) { report(p, q, word); });
    nodes.forEach(unique[0],
                  [&](int p) { nodes.forEach(unique[1], [&](int q) { report(p, q, word); }); });
  }

  // Copies of `word` bases ending at text positions p and q.
  void report(int p, int q, int word) {
    ReferenceLayout::Place a = layout.locate(p - word + 1, word);
    ReferenceLayout::Place b = layout.locate(q - word + 1, word);
    if (a.reverse && !b.reverse) std::swap(a, b);
    if (!b.reverse && std::tie(b.record, b.start) < std::tie(a.record, a.start)) std::swap(a, b);
    // Each inverted pair is found twice, from either copy's strand; the
    // first copy is the one that starts first. A copy that is its own
    // reverse complement is found once.
    if (b.reverse && std::tie(b.record, b.start) < std::tie(a.record, a.start)) return;
    found.push_back({a.record, a.start, b.record, b.start, word, b.reverse});
  }

  const CTextContainer& text;
  const ReferenceLayout& layout;
  const int length;
  const UnmatchableRuns runs;
  const int least;
  ItemNodes nodes;
  std::vector<RepeatPair> found;
};

}  // namespace

std::vector<RepeatPair> findRepeatPairs(const CDAWG& graph, const ReferenceLayout& layout,
                                        int min_length) {
  if (layout.textLength() != static_cast<long long>(graph.getTextContainer()->length_raw()))
    throw std::invalid_argument("the reference's records do not fill the graph's text");
  const std::vector<Vertex*> tops = repeated_subtrees::findTops(graph, std::max(min_length, 1));
  return SelfPairs(graph, layout, std::max(min_length, 1)).find(tops);
}
