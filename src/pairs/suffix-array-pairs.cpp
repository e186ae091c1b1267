#include "relief/pairs/suffix-array-pairs.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "relief/pairs/item-lists.h"
#include "relief/pairs/pair-order.h"
#include "relief/suffix-array/lcp-intervals.h"
#include "relief/suffix-array/matching-statistics.h"

namespace {

using namespace match_letters;
using Index = SuffixIndex<std::int32_t>;

void requireFit(const Index& index, const ReferenceLayout& layout) {
  if (layout.textLength() != index.size())
    throw std::invalid_argument("the reference's records do not fill the suffix array's text");
}

// The class of the letter before the suffix of a row.
int classBefore(const Index& index, std::size_t row) {
  const int before = index.letters().before(static_cast<std::int32_t>(row));
  return before < 0 ? kUnique : classOf(static_cast<char>(before));
}

class SelfPairs {
 public:
  SelfPairs(const Index& index, const UnmatchableRuns& runs, const ReferenceLayout& layout,
            int least)
      : index(index), sa(index.suffixes()), runs(runs), layout(layout), least(least) {}

  // A node's suffixes by the class of the letter before them and by strand
  // (list 2 * class + strand; strand 0 the records, 1 their reverse
  // complements), and the bases its word begins with.
  struct State {
    ItemGroups<2 * kClasses> groups;
    int bases = 0;
    bool dirty = false;
  };

  State open(std::size_t depth, std::size_t lo) {
    State s;
    s.bases = runs.matchableStartingAt(sa[lo]);
    s.dirty = static_cast<std::size_t>(s.bases) < depth;
    return s;
  }

  State leaf(std::size_t row) {
    State s;
    const int p = sa[row];
    if (runs.matchableStartingAt(p) >= least)
      nodes.append(s.groups, 2 * classBefore(index, row) + layout.isReverse(p), p);
    return s;
  }

  void attach(State& parent, std::size_t depth, State&& child) {
    if (!parent.dirty) pairAcross(parent, child, static_cast<int>(depth));
    nodes.join(parent.groups, child.groups);
  }

  void close(State& node, std::size_t, std::size_t, std::size_t, std::size_t parent_depth) {
    if (node.dirty &&
        static_cast<std::size_t>(node.bases) >= std::max<std::size_t>(least, parent_depth))
      pairWithin(node, node.bases);
    // A top node's suffixes are wanted no more.
    if (parent_depth < static_cast<std::size_t>(least)) nodes.clear();
  }

  std::vector<RepeatPair> take() {
    sortRepeatPairs(found);
    return std::move(found);
  }

  std::size_t size_in_bytes() const {
    return sizeof *this + nodes.size_in_bytes() + found.capacity() * sizeof(RepeatPair);
  }

 private:
  // Lists x and y may be paired when the letters before them differ, or
  // match nothing; two positions both on the reverse complements give the
  // mirror image of a pair on the records, found there too.
  static bool pairable(int x, int y) { return stop(x / 2, y / 2) && !(x % 2 && y % 2); }

  void pairLists(const ItemList& a, const ItemList& b, int word) {
    nodes.forEach(a, [&](int p) { nodes.forEach(b, [&](int q) { report(p, q, word); }); });
  }

  void pairAcross(const State& a, const State& b, int word) {
    forEachBit(a.groups.filled, [&](int x) {
      forEachBit(b.groups.filled, [&](int y) {
        if (pairable(x, y)) pairLists(a.groups.lists[x], b.groups.lists[y], word);
      });
    });
  }

  void pairWithin(const State& s, int word) {
    const ItemList* lists = s.groups.lists;
    forEachBit(s.groups.filled, [&](int x) {
      forEachBit(s.groups.filled >> (x + 1) << (x + 1), [&](int y) {
        if (pairable(x, y)) pairLists(lists[x], lists[y], word);
      });
    });
    nodes.forEachTwo(lists[2 * kUnique], [&](int p, int q) { report(p, q, word); });
  }

  // Copies of `word` bases starting at text positions p and q.
  void report(int p, int q, int word) {
    ReferenceLayout::Place a = layout.locate(p, word);
    ReferenceLayout::Place b = layout.locate(q, word);
    if (a.reverse && !b.reverse) std::swap(a, b);
    if (!b.reverse && std::tie(b.record, b.start) < std::tie(a.record, a.start)) std::swap(a, b);
    // Each inverted pair is found twice, from either copy's strand; the
    // first copy is the one that starts first. A copy that is its own
    // reverse complement is found once.
    if (b.reverse && std::tie(b.record, b.start) < std::tie(a.record, a.start)) return;
    found.push_back({a.record, a.start, b.record, b.start, word, b.reverse});
  }

  const Index& index;
  const HeldArray<std::int32_t>& sa;
  const UnmatchableRuns& runs;
  const ReferenceLayout& layout;
  const int least;
  ItemNodes nodes;
  std::vector<RepeatPair> found;
};

class SharedMatches {
 public:
  SharedMatches(const Index& index, const UnmatchableRuns& runs, const ReferenceLayout& layout,
                int least)
      : index(index), sa(index.suffixes()), runs(runs), layout(layout), least(least) {}

  void addTarget(int record, std::string_view sequence) {
    const PrecedingLetters<std::int32_t>& letters = index.letters();
    const auto code = [&](unsigned char c) {
      return classOf(static_cast<char>(c)) == kUnique ? -1 : letters.code(c);
    };
    index.withLcp([&](const auto& lcp) {
      matchingStatistics(
          letters, lcp, sequence, code, [&](std::size_t j, std::int32_t length, auto at) {
            if (length < least) return;
            const int class_before = j > 0 ? classOf(sequence[j - 1]) : kUnique;
            const std::size_t lo = static_cast<std::size_t>(at.lo);
            if (at.lo == at.hi &&
                std::max<std::size_t>(lcp[lo], lcp[lo + 1]) < static_cast<std::size_t>(least)) {
              if (stop(class_before, classBefore(index, lo)))
                report(record, static_cast<int>(j), sa[lo], length);
              return;
            }
            hanging.push_back({at.lo, at.hi, length, record, static_cast<int>(j), class_before});
          });
    });
  }

  // A node's reference suffixes, and the target starts hanging in it
  // (indexes into `hanging`), by the class of the letter before them.
  struct State {
    ItemGroups<kClasses> references;
    ItemGroups<kClasses> targets;
  };

  State open(std::size_t, std::size_t) { return {}; }

  State leaf(std::size_t row) {
    State s;
    const int p = sa[row];
    if (runs.matchableStartingAt(p) >= least)
      nodes.append(s.references, classBefore(index, row), p);
    hang(s, row, row);
    return s;
  }

  void attach(State& parent, std::size_t depth, State&& child) {
    pairAcross(child, parent, static_cast<int>(depth));
    pairAcross(parent, child, static_cast<int>(depth));
    nodes.join(parent.references, child.references);
    nodes.join(parent.targets, child.targets);
  }

  void close(State& node, std::size_t, std::size_t lo, std::size_t hi, std::size_t parent_depth) {
    hang(node, lo, hi);
    if (parent_depth < static_cast<std::size_t>(least)) nodes.clear();
  }

  std::vector<RepeatPair> matches() {
    // In the order the walk meets the intervals: by their last row, then
    // the shorter first (a leaf before the nodes that end with it).
    std::sort(hanging.begin(), hanging.end(), [](const Hanging& a, const Hanging& b) {
      return std::tie(a.hi, b.lo) < std::tie(b.hi, a.lo);
    });
    next = 0;
    if (!hanging.empty())
      index.withLcp([&](const auto& lcp) {
        bottomUpIntervals<State>(lcp, static_cast<std::size_t>(least), *this);
      });
    hanging.clear();
    sortRepeatPairs(found);
    return std::move(found);
  }

  std::size_t size_in_bytes() const {
    return sizeof *this + hanging.capacity() * sizeof(Hanging) + nodes.size_in_bytes() +
           found.capacity() * sizeof(RepeatPair);
  }

 private:
  struct Hanging {
    std::int32_t lo;
    std::int32_t hi;
    int length;
    int record;
    int start;
    int class_before;
  };

  // The target starts whose interval is lo .. hi: paired with every
  // reference suffix in it at their own length, then kept with the node.
  void hang(State& s, std::size_t lo, std::size_t hi) {
    for (; next < hanging.size() && static_cast<std::size_t>(hanging[next].hi) == hi &&
           static_cast<std::size_t>(hanging[next].lo) == lo;
         ++next) {
      const Hanging& h = hanging[next];
      forEachBit(s.references.filled, [&](int c) {
        if (stop(h.class_before, c))
          nodes.forEach(s.references.lists[c],
                        [&](int p) { report(h.record, h.start, p, h.length); });
      });
      nodes.append(s.targets, h.class_before, static_cast<int>(next));
    }
  }

  void pairAcross(const State& targets, const State& references, int word) {
    forEachBit(targets.targets.filled, [&](int x) {
      forEachBit(references.references.filled, [&](int y) {
        if (!stop(x, y)) return;
        nodes.forEach(targets.targets.lists[x], [&](int t) {
          const Hanging& h = hanging[static_cast<std::size_t>(t)];
          nodes.forEach(references.references.lists[y],
                        [&](int p) { report(h.record, h.start, p, word); });
        });
      });
    });
  }

  void report(int record, int start, int reference_start, int word) {
    const ReferenceLayout::Place place = layout.locate(reference_start, word);
    found.push_back({record, start, place.record, place.start, word, place.reverse});
  }

  const Index& index;
  const HeldArray<std::int32_t>& sa;
  const UnmatchableRuns& runs;
  const ReferenceLayout& layout;
  const int least;
  std::vector<Hanging> hanging;
  std::size_t next = 0;  // the first of `hanging` not yet met
  ItemNodes nodes;
  std::vector<RepeatPair> found;
};

}  // namespace

std::vector<RepeatPair> findRepeatPairs(const Index& index, const UnmatchableRuns& runs,
                                        const ReferenceLayout& layout, int min_length) {
  requireFit(index, layout);
  SelfPairs pairs(index, runs, layout, std::max(min_length, 1));
  index.withLcp([&](const auto& lcp) {
    bottomUpIntervals<SelfPairs::State>(lcp, static_cast<std::size_t>(std::max(min_length, 1)),
                                        pairs);
  });
  return pairs.take();
}

std::vector<RepeatPair> findSharedMatches(const Index& index, const UnmatchableRuns& runs,
                                          const ReferenceLayout& layout,
                                          const std::vector<std::string_view>& targets,
                                          int min_length) {
  requireFit(index, layout);
  SharedMatches matches(index, runs, layout, std::max(min_length, 1));
  for (std::size_t r = 0; r < targets.size(); ++r)
    matches.addTarget(static_cast<int>(r), targets[r]);
  return matches.matches();
}

std::vector<RepeatPair> findTargetPairs(const Index& index, const UnmatchableRuns& runs,
                                        const ReferenceLayout& layout, bool self,
                                        const std::vector<std::string_view>& targets,
                                        int min_length) {
  return self ? findRepeatPairs(index, runs, layout, min_length)
              : findSharedMatches(index, runs, layout, targets, min_length);
}
