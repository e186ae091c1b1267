/*
 * Decides whether a reference is held as its word graph or its suffix array, by weighing an
 * estimated peak against the memory left to the process. Three probes read what the system has
 * available, what the address-space limit leaves and what the control group leaves. A probe that
 * finds no figure yields the largest number, so the minimum of the three passes over it.
 * chooseIndex is handed both figures and reads nothing from the system itself.
 */
#include "relief/index/index-choice.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <stdexcept>

namespace {

constexpr std::uint64_t kGraphBytesPerCharacter = 132;
constexpr std::uint64_t kBytesPerOtherLetter = 8;
constexpr std::uint64_t kUnknown = std::numeric_limits<std::uint64_t>::max();

std::string gigabytes(std::uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f GB", static_cast<double>(bytes) / 1e9);
  return text;
}

// The first number of a file, or kUnknown.
std::uint64_t firstNumber(const char* path) {
  std::ifstream in(path);
  std::uint64_t value;
  // A file that cannot be opened and one that starts with a word both fail the extraction and give
  // kUnknown.
  return in >> value ? value : kUnknown;
}

std::uint64_t systemAvailable() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  std::uint64_t kilobytes;
  while (in >> key >> kilobytes) {
    if (key == "MemAvailable:") return kilobytes * 1024;
    // Skips what follows the number, such as the unit, so that the next key is read from the start
    // of a line.
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return kUnknown;
}

std::uint64_t addressSpaceLeft() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kUnknown;
  const std::uint64_t pages = firstNumber("/proc/self/statm");  // the address space in pages
  const std::uint64_t used =
      pages == kUnknown ? 0 : pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  // The numbers are unsigned: without the comparison, a use above the limit would wrap round to a
  // huge remainder.
  return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

std::uint64_t groupLeft() {
  const std::uint64_t most = firstNumber("/sys/fs/cgroup/memory.max");  // "max" reads as none
  if (most == kUnknown) return kUnknown;
  const std::uint64_t used = firstNumber("/sys/fs/cgroup/memory.current");
  return used != kUnknown && most > used ? most - used : most;
}

}  // namespace

std::uint64_t graphPeakBytes(std::uint64_t text_length, int other_letters) {
  // A text of 1000 characters with 2 other letters is put at 1000 * (132 + 8 * 2) = 148000 bytes.
  return text_length * (kGraphBytesPerCharacter +
                        kBytesPerOtherLetter * static_cast<std::uint64_t>(other_letters));
}

std::uint64_t availableMemory() {
  return std::min({systemAvailable(), addressSpaceLeft(), groupLeft()});
}

IndexKind chooseIndex(std::optional<IndexKind> asked, bool needs_graph, std::uint64_t peak,
                      std::uint64_t available, const std::string& reference_path,
                      std::ostream& notes) {
  if (asked == IndexKind::suffix_array) return IndexKind::suffix_array;
  const bool fits = peak <= available;
  const std::string estimate = "the word graph of " + reference_path + " would take about " +
                               gigabytes(peak) + ", more than the " + gigabytes(available) +
                               " of memory available";
  if (!fits && (asked == IndexKind::graph || needs_graph))
    throw std::runtime_error(estimate + (asked == IndexKind::graph
                                             ? "; --index suffix-array needs a seventh of that"
                                             : "; --records needs it (--index graph)"));
  if (fits) return IndexKind::graph;
  // Reached only when the graph does not fit and the run neither asked for it nor needs it.
  notes << "relief: " << estimate << "; using the suffix array (--index suffix-array)" << std::endl;
  return IndexKind::suffix_array;
}
