#include "relief/pairs/repeat-pairs.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "relief/pairs/item-lists.h"
#include "relief/pairs/match-letters.h"
#include "relief/pairs/pair-order.h"
#include "relief/pairs/repeated-subtrees.h"

namespace {

using repeated_subtrees::Vertex;
using namespace match_letters;

// The end positions found so far in a subtree, by the class of the
// character after them and by strand (list 2 * class + strand; strand 0 the
// records, 1 their reverse complements), and one of them.
struct Ends {
  ItemGroups<2 * kClasses> groups;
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
      repeated_subtrees::bottomUp(
          top, kept, [](const Vertex*) { return true; },
          [this](Vertex* v, Ends* children, std::size_t count) {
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
      nodes.append(ends.groups, 2 * classAfter(own) + layout.isReverse(own), own);
      ends.sample = own;
    }
    for (std::size_t k = 0; k < count && ends.sample < 0; ++k) ends.sample = children[k].sample;
    if (ends.sample < 0) return ends;

    const int bases = runs.matchableEndingAt(ends.sample);
    const bool dirty = bases < v->llp();
    for (std::size_t k = 0; k < count; ++k) {
      if (!dirty) pairAcross(ends, children[k], v->llp());
      nodes.join(ends.groups, children[k].groups);
    }
    if (dirty && bases >= std::max(least, v->get_suffix_parent()->llp())) pairWithin(ends, bases);
    return ends;
  }

  int classAfter(int end) const {
    return end + 1 < length ? classOf(text.get_character(end + 1)) : kUnique;
  }

  // Lists x and y may be paired when the characters after them differ, or
  // match nothing. Two positions both on the reverse complements give the
  // mirror image of a pair on the records, found there too; they are not
  // paired.
  static bool pairable(int x, int y) { return stop(x / 2, y / 2) && !(x % 2 && y % 2); }

  void pairLists(const ItemList& a, const ItemList& b, int word) {
    nodes.forEach(a, [&](int p) { nodes.forEach(b, [&](int q) { report(p, q, word); }); });
  }

  void pairAcross(const Ends& a, const Ends& b, int word) {
    forEachBit(a.groups.filled, [&](int x) {
      forEachBit(b.groups.filled, [&](int y) {
        if (pairable(x, y)) pairLists(a.groups.lists[x], b.groups.lists[y], word);
      });
    });
  }

  void pairWithin(const Ends& ends, int word) {
    const ItemList* lists = ends.groups.lists;
    forEachBit(ends.groups.filled, [&](int x) {
      forEachBit(ends.groups.filled >> (x + 1) << (x + 1), [&](int y) {
        if (pairable(x, y)) pairLists(lists[x], lists[y], word);
      });
    });
    nodes.forEachTwo(lists[2 * kUnique], [&](int p, int q) { report(p, q, word); });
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
  const std::vector<Vertex*> tops =
      repeated_subtrees::findTops(graph, std::max(min_length, 1), [](const Vertex*) {});
  return SelfPairs(graph, layout, std::max(min_length, 1)).find(tops);
}
