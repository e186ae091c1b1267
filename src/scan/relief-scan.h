#ifndef RELIEF_SCAN_RELIEF_SCAN_H
#define RELIEF_SCAN_RELIEF_SCAN_H

#include <functional>
#include <iostream>
#include <string>

#include "relief/tracks/relief-records.h"
#include "relief/graph/cdawg.h"

// How a scan runs beside the walk itself.
struct ScanSettings {
  // Gets "N bases were processed ..." every 500000 positions, when set.
  std::ostream* milestones = nullptr;
  // Told of the positions walked, kScanStride at a time and the rest at the
  // end; it may be called from the scanning thread only.
  std::function<void(int)> advanced;
  // The reference is several records joined by the delimiter: the delimiter
  // then matches nothing in the target, so that no word runs across the end
  // of a reference record, and a target's end is followed by nothing.
  bool separated_reference = false;
};

constexpr int kScanStride = 1 << 16;

// Walks the target through the reference's graph and computes its
// silhouette. `target` ends with the delimiter; silhouette[i] is written for
// every target position i before it: the largest of 1 and the heights of the
// repeats whose windows cover i. A position holding 'n' is an unknown base:
// no word runs through it, and a word followed by one cannot go on, as at the
// end of the target. With `records`, every repeat found of at least its
// minimum height is written there as it is found. The graph is only read, so
// any number of scans may share it, as long as none writes records.
void scanTarget(const CDAWG& graph, const std::string& target, int* silhouette,
                RecordsFile* records, const ScanSettings& settings);

// The same, printing its progress every 500000 positions.
void scanTarget(const CDAWG& graph, const std::string& target, int* silhouette,
                RecordsFile* records, std::ostream& progress = std::cout);

// Turns window heights into the silhouette, in place: on entry heights[k] is
// the height h of the window [k - h + 1, k] that position k raises, or 0; on
// exit heights[k] is the largest of 1 and the heights of the windows that
// cover k. Linear in the number of positions, however long the windows.
void spreadWindows(int* heights, int positions);

#endif
