#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "relief/sequences/fasta-reader.h"
#include "test-files.h"

namespace {

using namespace test_files;
using Records = std::map<std::string, std::string>;

struct ReadCase {
  const char* name;
  std::string content;
  Records records;
};

const ReadCase kCases[] = {
    {"TwoRecords", ">s1 x\nACGT\nGg\n>s2\ntt\n", {{">s1 x", "acgtgg"}, {">s2", "tt"}}},
    {"LinesBeforeFirstHeaderStartTheFirstRecord", "aa\n>s\ncc\n", {{">s", "aacc"}}},
    {"NoHeaderGivesEmptyKey", "AC\nGT", {{"", "acgt"}}},
    {"EmptyFile", "", {{"", ""}}},
    {"OnlyAToZAreLowercasedNothingStripped",
     ">h\r\nAC GT\t1\r\nNnÄ\n",
     {{">h\r", "ac gt\t1\rnnÄ"}}},
    {"RepeatedHeaderKeepsTheLastRecord", ">a\nAA\n>b\nC\n>a\nGG\n", {{">a", "gg"}, {">b", "c"}}},
    {"EmptyLinesAndBareHeader", ">\n\nA\n\n>x\n", {{">", "a"}, {">x", ""}}},
};

class ReadFasta : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadFasta, PlainAndCompressedGiveTheSameRecords) {
  ScratchDir dir;
  for (const bool gzip : {false, true}) {
    const fs::path path = dir / (gzip ? "in.fa.gz" : "in.fa");
    writeFile(path, GetParam().content, gzip);
    std::unique_ptr<Records> records(readFastaFile(path.string()));
    EXPECT_EQ(*records, GetParam().records) << (gzip ? "gzip" : "plain");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadFasta, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadFastaRecords, KeepsFileOrderAndARepeatedHeaderInItsLastPlace) {
  ScratchDir dir;
  writeFile(dir / "g.fa", ">chr2\nAAA\n>chr10\nCCC\n>chr2\nGG\n>chr1\nT\n");
  std::vector<std::pair<std::string, std::string>> got;
  for (FastaRecord& record : readFastaRecords((dir / "g.fa").string()))
    got.emplace_back(record.header, record.sequence);
  const std::vector<std::pair<std::string, std::string>> expected{
      {">chr10", "ccc"}, {">chr2", "gg"}, {">chr1", "t"}};
  EXPECT_EQ(got, expected);
}

TEST(ReadFastaRecords, ReportsEachRepeatedHeaderWithItsCountInTheOrderKept) {
  ScratchDir dir;
  writeFile(dir / "g.fa", ">chr2\nAAA\n>chr1\nA\n>chr10\nCCC\n>chr2\nGG\n>chr1\nT\n>chr2\nC\n");
  std::vector<RepeatedHeader> repeated;
  std::vector<std::string> kept;
  for (FastaRecord& record : readFastaRecords((dir / "g.fa").string(), &repeated))
    kept.push_back(record.header + "=" + record.sequence);
  EXPECT_EQ(kept, (std::vector<std::string>{">chr10=ccc", ">chr1=t", ">chr2=c"}));
  std::vector<std::pair<std::string, int>> reported;
  for (const RepeatedHeader& r : repeated) reported.emplace_back(r.header, r.times);
  EXPECT_EQ(reported, (std::vector<std::pair<std::string, int>>{{">chr1", 2}, {">chr2", 3}}));
}

TEST(ReadReferenceGenome, TakesTheSmallestHeaderAndReportsThePath) {
  ScratchDir dir;
  writeFile(dir / "g.fa", ">chr2\nAAA\n>chr10\nCCC\n>chr3\nGGG\n");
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
    for (const bool gzip : {false, true}) {
      const std::string path = (dir / (gzip ? "in.gz" : "in")).string();
      writeFile(path, c.content, gzip);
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
  writeFile(dir / "small.gz", ">a\nACGTACGT\n", true);
  const std::string small = slurp(dir / "small.gz");
  std::string genome = ">g\n";
  for (int i = 0; i < 20000; ++i) genome += "ACGTTGCAAGGCTTAACCGT"[(i * 7919) % 20];
  writeFile(dir / "big.gz", genome, true);
  const std::string big = slurp(dir / "big.gz");
  std::string bad_check = small;
  bad_check[bad_check.size() - 6] ^= 1;  // a byte of the stored checksum
  const char* const trailing = "trailing data after the gzip stream";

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
  for (const std::string part : {">a\nAC", "", "GT\n>b\ntt\n"}) {
    writeFile(dir / "part.gz", part, true);
    members += slurp(dir / "part.gz");
  }
  writeFile(dir / "in.fa.gz", members);
  std::unique_ptr<Records> records(readFastaFile((dir / "in.fa.gz").string()));
  EXPECT_EQ(*records, (Records{{">a", "acgt"}, {">b", "tt"}}));
}

}  // namespace
