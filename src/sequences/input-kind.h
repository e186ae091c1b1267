#ifndef RELIEF_SEQUENCES_INPUT_KIND_H
#define RELIEF_SEQUENCES_INPUT_KIND_H

#include <string>
#include <string_view>

// What the first bytes of a file show it to hold. FASTA starts with '>',
// FASTQ with '@', GenBank with "LOCUS", EMBL with "ID" and three blanks, and
// a compressed stream with its format's magic bytes (stream-decoder.h), a
// saved index of relief with kSavedIndexMagic; anything else is "other".
enum class FileKind {
  kOther,
  kFasta,
  kFastq,
  kGenBank,
  kEmbl,
  kGzip,
  kXz,
  kBzip2,
  kZstd,
  kSavedIndex
};

// The first bytes of a saved index: a byte that no text starts with, and
// the line ends and end-of-file character that a transfer as text changes.
constexpr std::string_view kSavedIndexMagic{"\x89RIX\r\n\x1a\n", 8};

FileKind fileKindOf(std::string_view first_bytes);

// The kind of the regular file at `path` by its first bytes as they stand;
// other for a missing or unreadable file and for a device or a pipe, which
// are not read.
FileKind existingFileKind(const std::string& path);

// The kind and what shows it, for a message: "FASTQ (it starts with '@')".
std::string describe(FileKind kind);

// Of the letters of `sequence`, the share in whole percent (rounded down)
// that are a, c, g, t, u or n in either case; 100 when it has no letters.
// The ambiguity codes are left out because most amino-acid letters are
// among them: a protein of average composition scores 26, a genome nearly 100.
int nucleotidePercent(std::string_view sequence);

// Below this share of nucleotide letters a sequence looks like protein.
constexpr int kLeastNucleotidePercent = 50;

#endif
