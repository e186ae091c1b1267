#include "relief/scan/relief-scan.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <utility>
#include <vector>

void scanTarget(const CDAWG& graph, const std::string& target, int* silhouette,
                RecordsFile* records, std::ostream& progress) {
  ScanSettings settings;
  settings.milestones = &progress;
  scanTarget(graph, target, silhouette, records, settings);
}

void scanTarget(const CDAWG& graph, const std::string& target, int* silhouette,
                RecordsFile* records, const ScanSettings& settings) {
  using Vertex = CDAWG::Vertex;
  const CTextContainer& text = *graph.getTextContainer();
  Vertex* const root = graph.getRoot();
  const int n = static_cast<int>(target.size());
  std::fill(silhouette, silhouette + std::max(n - 1, 0), 0);
  std::vector<ReliefNode> position_records;

  // Alphabet index 0 is the delimiter; in a separated reference it stands
  // for the end of a record, which no target character continues. A target
  // 'n' is an unknown base: it matches nothing, even an 'n' of the reference.
  const int least_index = settings.separated_reference ? 1 : 0;
  std::array<int, 256> index_of;
  for (int c = 0; c < 256; ++c) {
    const int index = text.c2i(static_cast<char>(c));
    index_of[static_cast<std::size_t>(c)] = index < least_index || c == 'n' ? -1 : index;
  }
  auto indexOf = [&](char c) { return index_of[static_cast<unsigned char>(c)]; };
  std::ostream* const milestones = settings.milestones;
  const bool tells = bool(settings.advanced);
  int told = 0;

  Vertex* cur = root;
  int prev = 0;
  for (int i = 0; i + 1 < n; ++i) {
    if (tells && i - told == kScanStride) {
      settings.advanced(kScanStride);
      told = i;
    }
    const char ch = target[static_cast<std::size_t>(i)];
    if (ch == 'n') {  // no word runs through an unknown base
      cur = root;
      prev = 0;
      continue;
    }
    if (milestones && i % 500000 == 0) *milestones << i << " bases were processed ..." << std::endl;

    const int index = indexOf(ch);
    if (index < 0) {  // ch occurs nowhere in the reference
      cur = root;
      prev = 0;
      continue;
    }
    Vertex* next = cur->poolEdgeAt(index);
    int len = prev + 1;
    if (!next) {
      while (cur != root && !next) {
        cur = cur->get_suffix_parent();
        next = cur->poolEdgeAt(index);
      }
      if (!next) {
        cur = root;
        prev = 0;
        continue;
      }
      len = cur->llp() + 1;
    }

    // The words ending here, longest first, that occur at least twice and
    // lose occurrences (or cannot go on) with the next target character.
    const int next_index = indexOf(target[static_cast<std::size_t>(i) + 1]);
    int height = len;
    for (Vertex* v = next; v != root; v = v->get_suffix_parent(), height = v->llp()) {
      const int frequency = v->getFrequency();
      if (frequency < 2) continue;
      const Vertex* extended = next_index < 0 ? nullptr : v->poolEdgeAt(next_index);
      if (extended && extended->getFrequency() == frequency) continue;
      if (silhouette[i] == 0) silhouette[i] = height;
      if (!records || height < records->minHeight()) break;  // the rest are shorter
      position_records.emplace_back(i - height + 1, i, height, '0', v->getStrands());
      records->write(position_records.back(), frequency);
    }
    position_records.clear();
    cur = next;
    prev = len;
  }
  spreadWindows(silhouette, std::max(n - 1, 0));
  if (tells && n - 1 > told) settings.advanced(n - 1 - told);
}

void spreadWindows(int* heights, int positions) {
  // Sweeping right to left, a window matters while no other window that is
  // still open starts at or before it: such a window is longer and lasts as
  // long. The windows that matter have ever smaller starts and heights, from
  // the oldest to the newest; the oldest is the highest and closes first.
  std::vector<std::pair<int, int>> open;  // (start, height)
  std::size_t oldest = 0;
  for (int k = positions - 1; k >= 0; --k) {
    const int height = heights[k];
    if (height > 0) {
      const int start = k - height + 1;
      if (oldest == open.size() || start < open.back().first) {
        while (open.size() > oldest && open.back().second <= height) open.pop_back();
        open.emplace_back(start, height);
      }
    }
    while (oldest < open.size() && open[oldest].first > k) ++oldest;
    if (oldest == open.size()) {
      open.clear();
      oldest = 0;
    }
    heights[k] = open.empty() ? 1 : std::max(1, open[oldest].second);
  }
}
