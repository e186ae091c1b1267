/*
 * Writes silhouette values as text through a fixed buffer that goes to the file in blocks. The
 * overload that takes a path creates the file and commits it after the last write; the other
 * functions leave the commit to their caller. The WIG form runs the same line writer once per
 * record, after its declaration line.
 */
#include "relief/tracks/silhouette-file.h"

#include <charconv>
#include <iostream>
#include <memory>

#include "relief/io/replacing-file.h"

void saveRelief(std::vector<ReliefNode*>** records, std::string target, std::string path,
                int* silhouette) {
  std::cout << "Saving ..." << std::endl;
  relief::ReplacingFile file(path);
  saveRelief(records, target, file, silhouette);
  file.commit();
  std::cout << "Silhouett saved..." << path << std::endl;
}

void saveRelief(std::vector<ReliefNode*>** /*records*/, const std::string& target,
                relief::ReplacingFile& file, const int* silhouette) {
  // The empty target is caught first because size() - 1 would wrap around to a huge count.
  writeSilhouette(file, silhouette, target.empty() ? 0 : target.size() - 1);
}

void writeSilhouette(relief::ReplacingFile& file, const int* silhouette, std::size_t positions) {
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  // The 16 spare bytes take the line that crosses kChunk: a flush follows as soon as that mark is
  // reached, so each value begins below it, and a 32-bit int needs at most 11 characters and its
  // newline.
  std::unique_ptr<char[]> buffer(new char[kChunk + 16]);
  char* const begin = buffer.get();
  char* out = begin;
  for (std::size_t k = 0; k < positions; ++k) {
    out = std::to_chars(out, begin + kChunk + 16, silhouette[k]).ptr;
    *out++ = '\n';
    if (static_cast<std::size_t>(out - begin) >= kChunk) {
      file.write(begin, static_cast<std::size_t>(out - begin));
      out = begin;
    }
  }
  file.write(begin, static_cast<std::size_t>(out - begin));
}

void writeSilhouetteWig(relief::ReplacingFile& file, const std::vector<RecordSpan>& records,
                        const int* silhouette) {
  for (const RecordSpan& record : records) {
    if (record.length == 0) continue;
    const std::string declaration = "fixedStep chrom=" + record.name + " start=1 step=1\n";
    file.write(declaration.data(), declaration.size());
    writeSilhouette(file, silhouette + record.start, static_cast<std::size_t>(record.length));
  }
}
