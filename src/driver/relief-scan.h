#ifndef RELIEF_DRIVER_RELIEF_SCAN_H
#define RELIEF_DRIVER_RELIEF_SCAN_H

#include <iostream>
#include <string>

#include "relief/driver/relief-records.h"
#include "relief/graph/cdawg.h"

// Walks the target through the reference's graph and computes its
// silhouette. `target` ends with the delimiter; silhouette[i] is written for
// every target position i before it: the largest of 1 and the heights of the
// repeats whose windows cover i. A position holding 'n' is skipped, and the
// match runs on across it. Prints its progress every 500000 positions. With
// `records`, every repeat found of at least its minimum height is written
// there as it is found.
void scanTarget(const CDAWG& graph, const std::string& target, int* silhouette,
                RecordsFile* records, std::ostream& progress = std::cout);

// Turns window heights into the silhouette, in place: on entry heights[k] is
// the height h of the window [k - h + 1, k] that position k raises, or 0; on
// exit heights[k] is the largest of 1 and the heights of the windows that
// cover k. Linear in the number of positions, however long the windows.
void spreadWindows(int* heights, int positions);

#endif
