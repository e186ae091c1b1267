/*
 * Writes small FASTA files into a scratch directory, reads them back and compares either the
 * records or the text of the error. Sequence comes back lowercased, without line ends or ';'
 * lines, and the readers differ in how they hand it over: a map by header, a vector in file order,
 * the text above the first header kept apart, or a single sequence. Several tests store one
 * content plain and as gzip, xz and bzip2, since the storage must not change the outcome. Error
 * tests call the reader inside a try block, where a normal return is reported as a failure.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "relief/sequences/fasta-reader.h"
#include "relief/sequences/input-records.h"
#include "test-files.h"

namespace {

using namespace test_files;
using Records = std::map<std::string, std::string>;

// The expected records form a map, so a case can state neither file order nor two records under
// one header; the tests of readFastaRecords cover those.
struct ReadCase {
  const char* name;
  std::string content;
  Records records;
};

// Headers keep their '>' and the text after the name. In the case with stray characters, the lines
// give "ac\rgt\t1", "nnÄ ", nothing and "ac": the '\r' inside a line, the tab, the digit and the
// space stay, while the last '\r' goes although the file ends without a '\n'.
const ReadCase kCases[] = {
    {"TwoRecords", ">s1 x\nACGT\nGg\n>s2\ntt\n", {{">s1 x", "acgtgg"}, {">s2", "tt"}}},
    {"LinesBeforeFirstHeaderStartTheFirstRecord", "aa\n>s\ncc\n", {{">s", "aacc"}}},
    {"NoHeaderGivesEmptyKey", "AC\nGT", {{"", "acgt"}}},
    {"EmptyFile", "", {{"", ""}}},
    {"OnlyAToZAreLowercasedAndOnlyLineEndsDropped",
     ">h\r\nAC\rGT\t1\r\nNnÄ \r\n\r\nAC\r",
     {{">h", "ac\rgt\t1nnÄ ac"}}},
    {"CommentLinesAreLeftOutWhereverTheyStand",
     ";file\r\n>a\nAC\n; between\nGT\n;>not a header\n>b\n;\ntt\n",
     {{">a", "acgt"}, {">b", "tt"}}},
    {"RepeatedHeaderKeepsTheLastRecord", ">a\nAA\n>b\nC\n>a\nGG\n", {{">a", "gg"}, {">b", "c"}}},
    {"EmptyLinesAndBareHeader", ">\n\nA\n\n>x\n", {{">", "a"}, {">x", ""}}},
    {"DelimiterInAHeaderIsNoSequence", ">a$b\nAC\n", {{">a$b", "ac"}}},
};

// The ways a file may be stored, told by content whatever its name.
struct Storage {
  // Also used as the file's extension, so names such as in.fa.gzip do not carry the usual .gz
  // ending.
  const char* name;
  // Turns the plain content into the bytes to be written; a plain function or a lambda without
  // captures fits this pointer.
  std::string (*bytes)(const std::string& content);
};
const Storage kStorages[] = {
    {"plain", [](const std::string& content) { return content; }},
    {"gzip", gzipped},
    {"xz", xzCompressed},
    {"bzip2", bzip2Compressed},
};

class ReadFasta : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadFasta, EveryStorageGivesTheSameRecords) {
  ScratchDir dir;
  for (const Storage& storage : kStorages) {
    const fs::path path = dir / (std::string("in.fa.") + storage.name);
    writeFile(path, storage.bytes(GetParam().content));
    // The reader returns a raw pointer that the caller must delete, hence the unique_ptr.
    std::unique_ptr<Records> records(readFastaFile(path.string()));
    EXPECT_EQ(*records, GetParam().records) << storage.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadFasta, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadFasta, KeepsTheSequenceAboveTheFirstHeaderApart) {
  ScratchDir dir;
  writeFile(dir / "g.fa", "AC\n;x\nG\r\n>a\nTT\n");
  const FastaFile file = readFasta((dir / "g.fa").string());
  // The sequence of two lines, split by a comment and ended once by "\n" and once by "\r\n", is
  // joined to "acg" and stays out of the record's own "tt". readFastaFile, in contrast, puts such
  // lines in front of the first record.
  EXPECT_EQ(file.before_first_header, "acg");
  ASSERT_EQ(file.records.size(), 1u);
  EXPECT_EQ(file.records[0].header, ">a");
  EXPECT_EQ(file.records[0].sequence, "tt");
  // Empty lines above the header add nothing, so the text kept apart is empty.
  writeFile(dir / "g.fa", "\n\n>a\nTT\n");
  EXPECT_EQ(readFasta((dir / "g.fa").string()).before_first_header, "");
}

// The file is read in pieces of 2^18 bytes: a line end "\r\n" whose '\r'
// ends a piece is dropped like any other, a '\r' inside a line is kept
// wherever it falls.
TEST(ReadFasta, LineEndsAcrossPiecesOfTheReading) {
  ScratchDir dir;
  constexpr std::size_t kPiece = std::size_t{1} << 18;
  // The loop moves the line end across the border between pieces. At kPiece - 2 both characters
  // close the first piece, at kPiece - 1 the '\r' is its last byte and the '\n' opens the next,
  // and at kPiece both lie in the second piece.
  for (std::size_t last = kPiece - 3; last <= kPiece + 2; ++last) {
    SCOPED_TRACE(last);
    // Line ends at `last` and inside a line at `last + 6`.
    const std::string head = ">r\r\n";
    // The header line takes 4 bytes, so last - 4 letters put the '\r' at index last exactly.
    std::string content = head + std::string(last - head.size(), 'A') + "\r\nCCC\rGGG\r\n";
    ASSERT_EQ(content[last], '\r');
    writeFile(dir / "g.fa", content);
    std::unique_ptr<Records> records(readFastaFile((dir / "g.fa").string()));
    EXPECT_EQ(*records, (Records{{">r", std::string(last - head.size(), 'a') + "ccc\rggg"}}));
  }
}

TEST(ReadFastaRecords, KeepsFileOrderAndEveryRecordOfARepeatedHeader) {
  ScratchDir dir;
  // The line "ID" is taken as sequence and joined to the first record as "idaaa"; the EMBL check
  // needs three spaces after ID.
  writeFile(dir / "g.fa", "ID\n>chr2\nAAA\n>chr10\nCCC\n>chr2\nGG\n>chr1\nT\n");
  std::vector<std::pair<std::string, std::string>> got;
  for (FastaRecord& record : readFastaRecords((dir / "g.fa").string()))
    got.emplace_back(record.header, record.sequence);
  const std::vector<std::pair<std::string, std::string>> expected{
      {">chr2", "idaaa"}, {">chr10", "ccc"}, {">chr2", "gg"}, {">chr1", "t"}};
  EXPECT_EQ(got, expected);
}

TEST(RepeatedHeaders, EachWithItsCountInTheOrderOfItsLastRecord) {
  ScratchDir dir;
  // The last >chr1 is the fifth record and the last >chr2 the sixth, so >chr1 is reported first
  // although >chr2 opens the file. The sequences under a repeated header may differ, and >chr10,
  // found once, is left out.
  writeFile(dir / "g.fa", ">chr2\nAAA\n>chr1\nA\n>chr10\nCCC\n>chr2\nGG\n>chr1\nT\n>chr2\nC\n");
  std::vector<std::pair<std::string, int>> reported;
  for (const RepeatedHeader& r : repeatedHeaders(readFastaRecords((dir / "g.fa").string())))
    reported.emplace_back(r.header, r.times);
  EXPECT_EQ(reported, (std::vector<std::pair<std::string, int>>{{">chr1", 2}, {">chr2", 3}}));
}

// '$' ends a record in the word graph: a sequence that holds one is refused,
// with the record and the position counted in its sequence from 1.
TEST(ReadFasta, DelimiterInASequenceIsRefusedWithItsPlace) {
  ScratchDir dir;
  // Positions count the joined sequence, not bytes of the file: AC and G$T give acg$t, with '$' at
  // 4. Neither line ends nor the '$' in a comment line count. A record is named by its header
  // without '>' and up to the first space; an empty name and the text above the first header have
  // wordings of their own.
  const struct {
    std::string content;
    const char* refusal;
  } cases[] = {
      {">a x\nAC\nG$T\n", "record a holds '$' at position 4"},
      {">a\r\n;$ a comment\r\nAC\r\nG$\r\n", "record a holds '$' at position 4"},
      {">a\nAC\n>b\n$\n", "record b holds '$' at position 1"},
      {"A$\n>a\nAC\n", "the sequence above the first header holds '$' at position 2"},
      {">\nAC$\n", "the record under '>' holds '$' at position 3"},
  };
  for (const auto& c : cases)
    for (const Storage& storage : kStorages) {
      const std::string path = (dir / (std::string("in.") + storage.name)).string();
      writeFile(path, storage.bytes(c.content));
      try {
        // Should the reader return after all, delete frees the map before the failure is recorded.
        delete readFastaFile(path);
        ADD_FAILURE() << "no error for " << c.content;
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "cannot read FASTA file " + path + ": " + c.refusal +
                                             ", which ends a record in the word graph");
      }
    }
}

TEST(ReadReferenceGenome, TakesTheSmallestHeaderAndReportsThePath) {
  ScratchDir dir;
  // Headers compare as text, not by number: ">chr10" comes before ">chr2" because '1' is less than
  // '2', so the second record is the one returned.
  writeFile(dir / "g.fa", ">chr2\nAAA\n>chr10\nCCC\n>chr3\nGGG\n");
  // Capturing must begin before the call and end with GetCapturedStdout, or the message would go
  // to the real output unseen.
  testing::internal::CaptureStdout();
  const std::string sequence = readReferenceGenome((dir / "g.fa").string());
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Done reading the " + (dir / "g.fa").string() + "\n");
  EXPECT_EQ(sequence, "ccc");
}

TEST(ReadFastaFile, UnreadableFilesThrowNamingThePath) {
  ScratchDir dir;
  // A gzip header followed by a corrupt stream.
  writeFile(dir / "cut.gz",
            std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10) + "\xff\xff");
  // "." names the scratch directory itself, a path that exists but is no file. The three failures
  // may differ in wording, so just the path is looked for in the message.
  for (const std::string name : {"missing.fa", ".", "cut.gz"}) {
    const std::string path = (dir / name).string();
    try {
      delete readFastaFile(path);
      ADD_FAILURE() << "no error for " << name;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

// Other sequence formats would read as lines before the first header; they
// are refused by what their content starts with, compressed or not.
TEST(ReadFastaFile, OtherSequenceFormatsAreRefused) {
  ScratchDir dir;
  // Each kind is recognised by its opening characters, and running the cases through all storages
  // shows that the check looks at the decompressed content.
  const struct {
    std::string content;
    const char* kind;
  } cases[] = {
      {"@r1\nACGT\n+\nIIII\n", "FASTQ (it starts with '@')"},
      {"LOCUS       NC_1  4 bp  DNA\nORIGIN\n        1 acgt\n//\n",
       "GenBank (it starts with 'LOCUS')"},
      {"ID   NC_1; SV 1; linear; DNA; STD; PRO; 4 BP.\nSQ   Sequence 4 BP;\n",
       "EMBL (it starts with 'ID   ')"},
  };
  for (const auto& c : cases)
    for (const Storage& storage : kStorages) {
      const std::string path = (dir / (std::string("in.") + storage.name)).string();
      writeFile(path, storage.bytes(c.content));
      try {
        delete readFastaFile(path);
        ADD_FAILURE() << "no error for " << c.kind;
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "cannot read FASTA file " + path + ": it looks like " + c.kind);
      }
    }
}

// zlib reports a stream that stops early as an end of input: each of these
// must be an error naming the file once, not part of a genome.
TEST(ReadFastaFile, CutShortOrDamagedGzipStreamsThrow) {
  ScratchDir dir;
  // The last argument, true, has the content written gzip-compressed.
  writeFile(dir / "small.gz", ">a\nACGTACGT\n", true);
  const std::string small = slurp(dir / "small.gz");
  std::string genome = ">g\n";
  // 7919 leaves 19 when divided by 20, so the index steps back by one each time (0, 19, 18 ...)
  // and the 20 letters repeat backwards. The largest product, about 158 million, still fits an
  // int.
  for (int i = 0; i < 20000; ++i) genome += "ACGTTGCAAGGCTTAACCGT"[(i * 7919) % 20];
  writeFile(dir / "big.gz", genome, true);
  const std::string big = slurp(dir / "big.gz");
  std::string bad_check = small;
  // A gzip member ends with a 4-byte checksum and a 4-byte length, so the sixth byte from the end
  // lies in the checksum. Flipping one bit leaves the data itself intact, and only the comparison
  // can fail.
  bad_check[bad_check.size() - 6] ^= 1;  // a byte of the stored checksum
  const char* const trailing = "trailing data after the gzip stream";

  // Without its last 4 bytes a member still holds all its data and its checksum but no length, and
  // must be refused all the same. After a complete member, one byte of a further header counts as
  // trailing data, while 18 bytes are enough to count as a second member that was cut.
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"first 18 bytes", small.substr(0, 18), "unexpected end of file"},
      {"last 4 bytes missing", small.substr(0, small.size() - 4), "unexpected end of file"},
      {"first half of a genome", big.substr(0, big.size() / 2), "unexpected end of file"},
      {"checksum changed", bad_check, "incorrect data check"},
      {"plain FASTA after the stream", small + ">x\nACGT\n", trailing},
      {"zeros after the stream", small + std::string(8, '\0'), trailing},
      {"one byte of a gzip header after the stream", small + "\x1f", trailing},
      {"a second member cut short", small + small.substr(0, 18), "unexpected end of file"},
  };
  for (const auto& c : cases) {
    const std::string path = (dir / "in.fa.gz").string();
    writeFile(path, c.bytes);
    try {
      delete readFastaFile(path);
      ADD_FAILURE() << "no error for " << c.name;
    } catch (const std::runtime_error& e) {
      // Comparing the whole message also proves that the path appears once.
      EXPECT_EQ(std::string(e.what()), "cannot read FASTA file " + path + ": " + c.reason)
          << c.name;
    }
  }
}

// Content compressed again (gzip in gzip, xz in gzip ...) is refused naming
// both formats, as is a zstd file, which is not read.
TEST(ReadFastaFile, CompressedTwiceOrZstdIsRefused) {
  ScratchDir dir;
  const std::string fasta = ">a\nACGT\n";
  // The outer format is told from the bytes, as the file is called in.fa.gz even where it holds
  // xz, bzip2 or zstd. The zstd bytes are given with their length because the last one is zero and
  // would be lost from a plain C string.
  const struct {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {gzipped(gzipped(fasta)), "its gzip content is itself gzip-compressed"},
      {gzipped(xzCompressed(fasta)), "its gzip content is itself xz-compressed"},
      {xzCompressed(bzip2Compressed(fasta)), "its xz content is itself bzip2-compressed"},
      {bzip2Compressed(gzipped(fasta)), "its bzip2 content is itself gzip-compressed"},
      {std::string("\x28\xb5\x2f\xfd\x24\x04\x21\x00", 8),
       "it is zstd-compressed, which is not read here (decompress it with zstd -d first)"},
  };
  for (const auto& c : cases) {
    const std::string path = (dir / "in.fa.gz").string();
    writeFile(path, c.bytes);
    try {
      delete readFastaFile(path);
      ADD_FAILURE() << "no error for " << c.reason;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "cannot read FASTA file " + path + ": " + c.reason);
    }
  }
}

// xz and bzip2 streams cut short or followed by something else are errors
// naming the file, as gzip's are.
TEST(ReadFastaFile, CutShortOrDamagedXzAndBzip2StreamsThrow) {
  ScratchDir dir;
  std::string genome = ">g\n";
  for (int i = 0; i < 20000; ++i) genome += "ACGTTGCAAGGCTTAACCGT"[(i * 7919) % 20];
  const std::string xz = xzCompressed(genome), bz2 = bzip2Compressed(genome);
  std::string bad_xz = xz, bad_bz2 = bz2;
  // The changed byte sits in the middle of the compressed data, away from the signature at the
  // start, so the format is still recognised and the error comes from decoding.
  bad_xz[xz.size() / 2] ^= 0x55;
  bad_bz2[bz2.size() / 2] ^= 0x55;
  // The xz format allows zero padding after a stream in multiples of 4 bytes, so 3 zeros count as
  // trailing data.
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"xz, first half", xz.substr(0, xz.size() / 2), "unexpected end of file"},
      {"xz, last byte missing", xz.substr(0, xz.size() - 1), "unexpected end of file"},
      {"xz, a byte changed", bad_xz, "damaged xz data"},
      {"xz, plain FASTA after the stream", xz + ">x\nACGT\n", "trailing data after the xz stream"},
      {"xz, padding of 3 bytes", xz + std::string(3, '\0'), "trailing data after the xz stream"},
      {"bzip2, first half", bz2.substr(0, bz2.size() / 2), "unexpected end of file"},
      {"bzip2, last byte missing", bz2.substr(0, bz2.size() - 1), "unexpected end of file"},
      {"bzip2, a byte changed", bad_bz2, "damaged bzip2 data"},
      {"bzip2, plain FASTA after the stream", bz2 + ">x\nACGT\n",
       "trailing data after the bzip2 stream"},
  };
  for (const auto& c : cases) {
    const std::string path = (dir / "in.fa").string();
    writeFile(path, c.bytes);
    try {
      delete readFastaFile(path);
      ADD_FAILURE() << "no error for " << c.name;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "cannot read FASTA file " + path + ": " + c.reason)
          << c.name;
    }
  }
}

// gzip(1) and bgzip write files of several members, which read as the
// concatenation of their contents, wherever the members are cut.
TEST(ReadFastaFile, ConcatenatedGzipMembersReadAsOneFile) {
  ScratchDir dir;
  std::string members;
  // The first cut falls inside a sequence line, so AC and GT must join to acgt without a break.
  // The empty part still becomes a complete gzip member, which must not be taken for the end of
  // the file.
  for (const std::string part : {">a\nAC", "", "GT\n>b\ntt\n"}) {
    writeFile(dir / "part.gz", part, true);
    members += slurp(dir / "part.gz");
  }
  writeFile(dir / "in.fa.gz", members);
  std::unique_ptr<Records> records(readFastaFile((dir / "in.fa.gz").string()));
  EXPECT_EQ(*records, (Records{{">a", "acgt"}, {">b", "tt"}}));
}

}  // namespace
