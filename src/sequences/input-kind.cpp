/*
 * Tells what a file holds from its first bytes, and how much of a sequence looks like nucleotides.
 * fileKindOf does the matching on bytes already in memory; existingFileKind fetches those bytes
 * from a regular file, without decompressing them, and passes them on. describe words the result
 * for messages.
 */
#include "relief/sequences/input-kind.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <fstream>

#include "relief/text/stream-decoder.h"

FileKind fileKindOf(std::string_view first_bytes) {
  const auto starts = [&](std::string_view prefix) {
    // substr clamps to what is there, so input shorter than the prefix compares unequal instead of
    // reading past its end.
    return first_bytes.substr(0, prefix.size()) == prefix;
  };
  if (starts(kSavedIndexMagic)) return FileKind::kSavedIndex;
  if (starts(">")) return FileKind::kFasta;
  if (starts("@")) return FileKind::kFastq;
  if (starts("LOCUS")) return FileKind::kGenBank;
  if (starts("ID   ")) return FileKind::kEmbl;
  switch (compressionOf(first_bytes)) {
    case Compression::kGzip:
      return FileKind::kGzip;
    case Compression::kXz:
      return FileKind::kXz;
    case Compression::kBzip2:
      return FileKind::kBzip2;
    case Compression::kZstd:
      return FileKind::kZstd;
    case Compression::kNone:
      break;
  }
  return FileKind::kOther;
}

FileKind existingFileKind(const std::string& path) {
  struct stat info;
  // Checked before opening, since opening a pipe could block and reading it would consume its
  // data. stat follows symbolic links, so a link to a regular file is read.
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return FileKind::kOther;
  std::ifstream in(path, std::ios::binary);
  char start[std::max(kCompressionMagicBytes, kSavedIndexMagic.size())];
  in.read(start, sizeof start);
  // gcount() is what was really read: a short file fills part of the buffer, and one that could
  // not be opened gives 0 bytes.
  return fileKindOf({start, static_cast<std::size_t>(in.gcount())});
}

std::string describe(FileKind kind) {
  switch (kind) {
    case FileKind::kFasta:
      return "FASTA (it starts with '>')";
    case FileKind::kFastq:
      return "FASTQ (it starts with '@')";
    case FileKind::kGenBank:
      return "GenBank (it starts with 'LOCUS')";
    case FileKind::kEmbl:
      return "EMBL (it starts with 'ID   ')";
    case FileKind::kGzip:
    case FileKind::kXz:
    case FileKind::kBzip2:
    case FileKind::kZstd: {
      const std::string name = kind == FileKind::kGzip    ? "gzip"
                               : kind == FileKind::kXz    ? "xz"
                               : kind == FileKind::kBzip2 ? "bzip2"
                                                          : "zstd";
      return name + "-compressed data (it starts with the " + name + " magic bytes)";
    }
    case FileKind::kSavedIndex:
      return "a saved index of relief (it starts with its magic bytes)";
    case FileKind::kOther:
      break;
  }
  return "no sequence file";
}

int nucleotidePercent(std::string_view sequence) {
  // 1 for a letter, 2 for a nucleotide letter.
  static const std::array<unsigned char, 256> kClass = [] {
    std::array<unsigned char, 256> table{};
    for (char c = 'a'; c <= 'z'; ++c) {
      table[static_cast<unsigned char>(c)] = 1;
      table[static_cast<unsigned char>(c - 'a' + 'A')] = 1;
    }
    // Runs after the loop above, so that these letters change from class 1 to class 2.
    for (const char c : std::string_view("acgtunACGTUN")) table[static_cast<unsigned char>(c)] = 2;
    return table;
  }();
  std::size_t letters = 0, nucleotides = 0;
  for (const char c : sequence) {
    const unsigned char kind = kClass[static_cast<unsigned char>(c)];
    letters += kind != 0;
    nucleotides += kind == 2;
  }
  // Multiplies first, so the division rounds only once: "ACGTRK--" has 6 letters and 4
  // nucleotides, 400 / 6 = 66. The test for no letters also avoids dividing by zero.
  return letters == 0 ? 100 : static_cast<int>(nucleotides * 100 / letters);
}
