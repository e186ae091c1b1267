#ifndef RELIEF_SUFFIX_ARRAY_LCP_INTERVALS_H
#define RELIEF_SUFFIX_ARRAY_LCP_INTERVALS_H

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// The LCP intervals of a suffix array of depth `least` or more, bottom-up:
// the internal nodes of the text's suffix tree at that depth and below,
// each after all of its children, with the leaves (one suffix each) in
// between. One sweep over the LCP array with a stack of the open intervals
// (the path from the root to the current suffix, longest last), O(n) steps
// besides the callbacks. The stack is a vector, as deep as the LCP values
// rise (a run of a million equal letters at the end of the text raises them
// a million times), never the call stack.
//
// The walker has, for its State:
//   State open(depth, lo)      an interval of that depth from row lo starts;
//   State leaf(row)            the suffix of the row, a child of an interval
//                              (only leaves of such a depth are made);
//   void attach(parent, depth, child)
//                              a child (leaf or closed interval), moved in,
//                              joins its parent of that depth;
//   void close(node, depth, lo, hi, parent_depth)
//                              the interval of rows lo .. hi is complete, and
//                              joins one of depth parent_depth next (below
//                              `least` when it joins none).
template <class State, class View, class Walker>
void bottomUpIntervals(const View& lcp, std::size_t least, Walker& walker) {
  struct Open {
    std::size_t depth;
    std::size_t lo;
    State state;
  };
  std::vector<Open> stack;
  const std::size_t rows = lcp.size() - 1;  // the LCP array has one entry more
  for (std::size_t k = 1; k <= rows; ++k) {
    const std::size_t depth = lcp[k];  // of rows k - 1 and k; 0 after the last row
    const std::size_t row = k - 1;
    std::size_t lo = row;
    bool have = std::max<std::size_t>(lcp[row], depth) >= least;
    State child = have ? walker.leaf(row) : State();
    while (!stack.empty() && depth < stack.back().depth) {
      Open& top = stack.back();
      if (have) walker.attach(top.state, top.depth, std::move(child));
      const std::size_t parent_depth =
          std::max(depth, stack.size() > 1 ? stack[stack.size() - 2].depth : 0);
      walker.close(top.state, top.depth, top.lo, row, parent_depth);
      lo = top.lo;
      child = std::move(top.state);
      have = true;
      stack.pop_back();
    }
    if (depth < least) continue;  // the child joins an interval too shallow to keep
    if (stack.empty() || stack.back().depth < depth)
      stack.push_back({depth, lo, walker.open(depth, lo)});
    if (have) walker.attach(stack.back().state, depth, std::move(child));
  }
}

#endif
