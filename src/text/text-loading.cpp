#include <istream>
#include <string>

#include "relief/text/compressed-file-buffer.h"
#include "relief/text/message-line.h"
#include "relief/text/text-container.h"

namespace {

// White space as the formatted string extraction of the default locale
// knows it.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The first maximal run of non-blank characters of line from `from` on.
std::string firstWord(const std::string& line, std::size_t from) {
  while (from < line.size() && isBlank(line[from])) ++from;
  std::size_t end = from;
  while (end < line.size() && !isBlank(line[end])) ++end;
  return line.substr(from, end - from);
}

bool cannotOpen(const char* filename) {
  relief::writeMessageLine(std::string("Failed to open ") + filename +
                           ". Please verify that the filename is correct");
  return false;
}

}  // namespace

bool CTextContainer::load(const char* filename, int format) {
  CompressedFileBuffer file;
  if (!file.open(filename)) return cannotOpen(filename);
  std::istream in(&file);
  // A line that cannot be held throws std::bad_alloc, as a sequence too
  // large for memory does, rather than end the file there.
  in.exceptions(std::ios::badbit);
  bool fasta = format > 0;
  if (format < 0) {
    // The first character of the first line decides; the loader reads that
    // line again, as nothing has been taken from the stream yet.
    const int first = in.peek();
    if (file.failed()) return cannotOpen(filename);
    fasta = first == '>';
    relief::writeMessageLine(std::string("File ") + filename +
                             (fasta ? " was determined to be in FASTA format"
                                    : " was determined to be in one-sequence-per-line format"));
  }
  // Filled aside and swapped in only when the whole file was read, so a
  // failed read leaves nothing half-loaded.
  CTextContainer loaded;
  const bool result = fasta ? loaded.loadFASTA(in) : loaded.loadNonFASTA(in);
  if (file.failed()) return cannotOpen(filename);
  *this = std::move(loaded);
  return result;
}

bool CTextContainer::loadFASTA(std::istream& in) {
  std::string sequence, name, line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == ';') continue;
    if (!line.empty() && line[0] == '>') {
      if (!sequence.empty()) {
        addSequence(sequence, name);
        sequence.clear();
      }
      name = firstWord(line, 1);
      continue;
    }
    sequence += line;
  }
  if (!sequence.empty()) addSequence(sequence, name);
  return true;
}

bool CTextContainer::loadNonFASTA(std::istream& in) {
  std::string line;
  while (std::getline(in, line)) {
    const std::string word = firstWord(line, 0);
    if (!word.empty()) addSequence(word, "");
  }
  return true;
}
