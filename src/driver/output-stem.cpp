/*
 * Cuts endings off a file name from the right, at most one per group, and makes the rest one word.
 */
#include "relief/driver/output-stem.h"

#include "relief/sequences/input-path.h"
#include "relief/sequences/track-name.h"

namespace {

bool dropSuffix(std::string& name, const std::string& suffix) {
  // The size test must come first, or the subtraction would wrap.
  if (name.size() < suffix.size() ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  name.resize(name.size() - suffix.size());
  return true;
}

}  // namespace

std::string outputStem(const std::string& path) {
  std::string name = inputFileName(path);
  // "g.fa.gz" and "g.fa.rix" both become "g", but "g.gz.rix" keeps its ".gz".
  if (!dropSuffix(name, ".rix"))  // a saved index, named after its genome's file
    for (const char* suffix : {".gz", ".xz", ".bz2"})
      if (dropSuffix(name, suffix)) break;
  for (const char* suffix : {".fasta", ".fa", ".fna", ".fas"})
    if (dropSuffix(name, suffix)) break;
  return oneWord(name);
}
