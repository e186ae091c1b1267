#include "relief/scan/suffix-array-scan.h"

#include <algorithm>
#include <ostream>

#include "relief/suffix-array/matching-statistics.h"

namespace {

// What stops a word in the target.
bool unmatchable(char c, const ScanSettings& settings) {
  return c == 'n' || (c == '$' && settings.separated_reference);
}

// The progress of a scan that goes from the target's end to its start,
// told as a scan from the start tells it: "i bases were processed ..." once
// i positions are done, for every i that is a multiple of 500000 and the
// position of a base that is no 'n', and the positions done kScanStride at
// a time.
class Progress {
 public:
  Progress(const ScanSettings& settings, const std::string& target, int positions)
      : settings(settings), target(target), positions(positions) {}

  // Called with 0, 1, 2 ... positions done, before each is done and once
  // at the end.
  void at(int done) {
    if (done == next_milestone) {
      if (settings.milestones && done < positions && target[static_cast<std::size_t>(done)] != 'n')
        *settings.milestones << done << " bases were processed ..." << std::endl;
      next_milestone += 500000;
    }
    if (!settings.advanced) return;
    if (done - told == kScanStride) {
      settings.advanced(kScanStride);
      told = done;
    } else if (done == positions && done > told) {
      settings.advanced(done - told);
    }
  }

 private:
  const ScanSettings& settings;
  const std::string& target;
  const int positions;
  int next_milestone = 0;
  int told = 0;
};

// Raises the window of height `length` that starts at j.
void raise(int* silhouette, int j, int length) {
  if (length <= 0) return;
  int& end = silhouette[j + length - 1];
  end = std::max(end, length);
}

}  // namespace

void scanTarget(const SuffixIndex<std::int32_t>& index, const std::string& target, int* silhouette,
                const ScanSettings& settings) {
  const int positions = std::max(static_cast<int>(target.size()) - 1, 0);
  std::fill(silhouette, silhouette + positions, 0);
  Progress progress(settings, target, positions);
  const PrecedingLetters<std::int32_t>& letters = index.letters();
  const auto code = [&](unsigned char c) {
    return unmatchable(static_cast<char>(c), settings) ? -1 : letters.code(c);
  };
  int done = 0;
  index.withLcp([&](const auto& lcp) {
    matchingStatistics(letters, lcp, std::string_view(target).substr(0, positions), code,
                       [&](std::size_t j, std::int32_t length, auto at) {
                         progress.at(done++);
                         // The longest word at j occurs once: its beginnings occur twice
                         // as far as its suffix shares them with a neighbour.
                         if (length > 0 && at.lo == at.hi) {
                           const std::size_t row = static_cast<std::size_t>(at.lo);
                           length = std::min<std::int32_t>(
                               length, static_cast<std::int32_t>(std::max(lcp[row], lcp[row + 1])));
                         }
                         raise(silhouette, static_cast<int>(j), length);
                       });
  });
  progress.at(done);
  spreadWindows(silhouette, positions);
}

void scanSelf(const NarrowArray& repeated, std::size_t start, const std::string& target,
              int* silhouette, const ScanSettings& settings) {
  const int positions = std::max(static_cast<int>(target.size()) - 1, 0);
  std::fill(silhouette, silhouette + positions, 0);
  Progress progress(settings, target, positions);
  repeated.visit([&](const auto* longest) {
    int stop = positions;  // the next position that stops a word
    for (int j = positions - 1; j >= 0; --j) {
      progress.at(positions - 1 - j);
      if (unmatchable(target[static_cast<std::size_t>(j)], settings)) {
        stop = j;
        continue;
      }
      const std::size_t at = start + static_cast<std::size_t>(j);
      raise(silhouette, j, static_cast<int>(std::min<std::size_t>(longest[at], stop - j)));
    }
  });
  progress.at(positions);
  spreadWindows(silhouette, positions);
}
