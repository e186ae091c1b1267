/*
 * Runs the block splitters for BED records and BAM alignments and the block length sum on tables
 * of cases, and compares the appended records or the fatal message with what each row expects. BED
 * input is built in memory by Bed12 and Bed6, while alignments are first written to a temporary
 * BAM file and read back, so that the splitter gets them as BamReader delivers them. Fatal cases
 * run in a child process that must exit with code 1 and print its message on one particular
 * stream: standard error for BED input, standard output for alignments. Result vectors in the
 * splitting tests start with one unrelated record, which shows that the splitters append and do
 * not replace.
 */
#include <api/BamReader.h>
#include <api/BamWriter.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "line-regex.h"
#include "relief/blocks/interval-blocks.h"

namespace {

using Interval = std::pair<int32_t, int32_t>;

const char kNoBlocks[] = "Input error: found interval having <= 0 blocks.";
const char kMismatch[] =
    "Input error: found interval with block-counts not matching starts/sizes on line.";
const char kNegativeSize[] = "Input error: found interval with a negative block size.";
const char kBeyond32Bits[] = "Input error: found interval with a block beyond 32-bit positions.";
const char kBadCigar[] = "ERROR: Invalid Cigar op type";

// Builds the expected message around the offending text as it stands in the column, for instance
// "5y" out of the size list "10,5y".
std::string Malformed(const std::string& what, const std::string& text) {
  return "Input error: found interval with a malformed " + what + " '" + text + "'.";
}

// Death tests see standard error only. Before the fatal call, the child sends
// the stream under test to where standard error was captured and silences the
// other one, so a message on the wrong stream fails the test.
enum class Stream { Out, Err };

void KeepOnly(Stream stream) {
  const int devNull = open("/dev/null", O_WRONLY);
  if (stream == Stream::Out) {
    // The order matters: standard output must take over the captured descriptor before standard
    // error is pointed at /dev/null. The other way round, both streams would end in /dev/null and
    // no message could be matched.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
  } else {
    // Standard error already leads to the capture here, so only standard output has to be
    // silenced.
    dup2(devNull, STDOUT_FILENO);
  }
  // The duplicates made by dup2 stay open when the original descriptor is closed.
  close(devNull);
}

// Reduces records to their bounds, so that one vector comparison checks the number, the order and
// the positions of the blocks together.
std::vector<Interval> Intervals(const std::vector<BED>& records) {
  std::vector<Interval> intervals;
  for (const BED& record : records) intervals.emplace_back(record.start, record.end);
  return intervals;
}

// Compares member by member with EXPECT, so that a single run reports every member that differs
// and not just the first.
void ExpectSameRecord(const BED& expected, const BED& actual) {
  EXPECT_EQ(expected.chromosome, actual.chromosome);
  EXPECT_EQ(expected.start, actual.start);
  EXPECT_EQ(expected.end, actual.end);
  EXPECT_EQ(expected.name, actual.name);
  EXPECT_EQ(expected.score, actual.score);
  EXPECT_EQ(expected.strand, actual.strand);
  EXPECT_EQ(expected.fields, actual.fields);
  EXPECT_EQ(expected.extra, actual.extra);
  EXPECT_EQ(expected.flag, actual.flag);
}

// A BED12 record on chr1 at [100, 300) with the given block columns. The flag
// and the uint16 list are set so that carrying them along shows.
BED Bed12(const std::string& count, const std::string& sizes, const std::string& starts) {
  BED bed;
  bed.chromosome = "chr1";
  bed.start = 100;
  bed.end = 300;
  bed.name = "feature";
  bed.score = "7";
  bed.strand = "-";
  // The three block columns land at indexes 9, 10 and 11. The first six columns repeat the values
  // set in the members above, so a change to one has to be made to the other as well.
  bed.fields = {"chr1", "100", "300", "feature", "7", "-", "100", "300", "0", count, sizes, starts};
  bed.extra = {3, 11};
  bed.flag = true;
  return bed;
}

// Cuts the twelve columns to six, which takes the block columns away. The other members, the flag
// and the uint16 list among them, stay as Bed12 set them.
BED Bed6() {
  BED bed = Bed12("", "", "");
  bed.fields.resize(6);
  return bed;
}

// ---------------------------------------------------------------- BED records

struct PassThroughCase {
  const char* label;
  BED record;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label for a
// parameter. Without it, a failure would show the raw bytes of the struct.
void PrintTo(const PassThroughCase& c, std::ostream* os) { *os << c.label; }

class BedPassThrough : public ::testing::TestWithParam<PassThroughCase> {};

TEST_P(BedPassThrough, AppendsTheRecordUnchanged) {
  BED earlier;
  earlier.name = "earlier";
  std::vector<BED> out = {earlier};

  GetBedBlocks(GetParam().record, out);

  // An ASSERT, because out[1] below must not be read when nothing was appended.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].name, "earlier");
  ExpectSameRecord(GetParam().record, out[1]);
}

// The label becomes part of the test name, so within one table labels must be unique and hold only
// letters, digits and underscores. The same goes for the other tables that name their tests by
// label.
INSTANTIATE_TEST_SUITE_P(Records, BedPassThrough,
                         ::testing::Values(PassThroughCase{"SixFields", Bed6()},
                                           PassThroughCase{"NoFields",
                                                           [] {
                                                             BED b = Bed6();
                                                             b.fields.clear();
                                                             return b;
                                                           }()},
                                           PassThroughCase{"OneBlock", Bed12("1", "10,20", "0,80")},
                                           // One block is the record: its lists are not read.
                                           PassThroughCase{"OneBlockWithoutLists",
                                                           Bed12("1", "", "x")}),
                         [](const auto& info) { return std::string(info.param.label); });

struct SplitCase {
  const char* label;
  const char* count;
  const char* sizes;
  const char* starts;
  // Expected bounds are half-open and in the order of the columns. With the record at 100, sizes
  // "10,20" and starts "0,80" give 100+0 to 110 and 100+80 to 200.
  std::vector<Interval> blocks;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.label; }

class BedSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(BedSplit, AppendsOneRecordPerBlock) {
  const SplitCase& c = GetParam();
  const BED bed = Bed12(c.count, c.sizes, c.starts);
  BED earlier;
  earlier.name = "earlier";
  std::vector<BED> out = {earlier};

  GetBedBlocks(bed, out);

  // Calling front() or stepping past begin() on an empty vector is undefined, so the test stops
  // here if the earlier record is gone.
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.front().name, "earlier");
  const std::vector<BED> blocks(out.begin() + 1, out.end());
  EXPECT_EQ(Intervals(blocks), c.blocks);
  for (const BED& block : blocks) {
    EXPECT_EQ(block.chromosome, "chr1");
    EXPECT_EQ(block.name, "feature");
    EXPECT_EQ(block.score, "7");
    EXPECT_EQ(block.strand, "-");
    // Each block still carries the twelve columns of the whole record; only its start and end
    // members are narrowed to the block.
    EXPECT_EQ(block.fields, bed.fields);
    EXPECT_EQ(block.extra, bed.extra);
    // Bed12 sets the flag to true, so this shows that split blocks do not take it over, unlike a
    // record that passes through whole.
    EXPECT_FALSE(block.flag);
  }
}

// The last case reaches the limit exactly: 100 + 2147483547 = 2147483647, the largest int32_t. Its
// second block starts there with size 0, so an empty block at the limit is still accepted.
// SpacedNumbers also shows that a leading plus sign is read as part of a number and that a size of
// 0 yields an empty block, {120, 120}.
INSTANTIATE_TEST_SUITE_P(
    Records, BedSplit,
    ::testing::Values(
        SplitCase{"TwoBlocks", "2", "10,20", "0,80", {{100, 110}, {180, 200}}},
        SplitCase{"TrailingCommaInSizes", "2", "10,20,", "0,80", {{100, 110}, {180, 200}}},
        SplitCase{"TrailingCommaInStarts", "2", "10,20", "0,80,", {{100, 110}, {180, 200}}},
        // White space around a number is no part of it: the last column of
        // a line that ends in CRLF keeps its carriage return.
        SplitCase{
            "SpacedNumbers", " 3 ", " 5,+5 , 0", "0,10,20\r", {{100, 105}, {110, 115}, {120, 120}}},
        SplitCase{"EndOnTheLast32BitPosition",
                  "2",
                  "2147483547,0",
                  "0,2147483547",
                  {{100, 2147483647}, {2147483647, 2147483647}}}),
    [](const auto& info) { return std::string(info.param.label); });

struct BedFatalCase {
  const char* label;
  const char* count;
  const char* sizes;
  const char* starts;
  // A std::string and not a pointer, because Malformed returns a temporary that would be gone by
  // the time the test runs.
  std::string message;
};

void PrintTo(const BedFatalCase& c, std::ostream* os) { *os << c.label; }

class BedFatal : public ::testing::TestWithParam<BedFatalCase> {};

TEST_P(BedFatal, ExitsWithMessageOnStandardError) {
  const BedFatalCase& c = GetParam();
  const BED bed = Bed12(c.count, c.sizes, c.starts);
  std::vector<BED> out;
  // The statement runs in a child process, so neither the exit nor the redirected streams reach
  // the test process, and `out` stays empty here.
  EXPECT_EXIT(
      {
        KeepOnly(Stream::Err);
        GetBedBlocks(bed, out);
      },
      ::testing::ExitedWithCode(1), LineRegex(c.message));
}

// Values sit just past a limit where they can. Counts 4294967298, 4294967297 and 4294967296 would
// become 2, 1 and 0 if cut to 32 bits, and so pass as a split, a whole record or no blocks. With
// the record at 100, the end 100 + 2147483548 = 2147483648 is one too high, and the start 100 -
// 2147483749 = -2147483649 one too low. A size of 99999999999 parses but lies beyond the
// positions, while twenty digits do not parse and count as malformed. An empty size between commas
// is a mismatch, though a trailing comma is accepted.
INSTANTIATE_TEST_SUITE_P(
    Records, BedFatal,
    ::testing::Values(
        BedFatalCase{"CountAboveSizes", "3", "10,20", "0,80,90", kMismatch},
        BedFatalCase{"EmptySizeBetweenCommas", "2", "10,,20", "0,80", kMismatch},
        BedFatalCase{"TooFewStarts", "2", "10,20", "0", kMismatch},
        BedFatalCase{"CountZero", "0", "", "", kNoBlocks},
        BedFatalCase{"CountEmpty", "", "", "", kNoBlocks},
        BedFatalCase{"CountNegative", "-2", "10,20", "0,80", kNoBlocks},
        // Numbers that overflow or carry more than white space are no numbers.
        BedFatalCase{"CountWithoutDigits", "blocks", "10,20", "0,80",
                     Malformed("block count", "blocks")},
        BedFatalCase{"CountWithTrailingLetters", "2abc", "10,20", "0,80",
                     Malformed("block count", "2abc")},
        BedFatalCase{"CountBeyond32Bits", "4294967298", "10,20", "0,80",
                     Malformed("block count", "4294967298")},
        BedFatalCase{"CountBeyond32BitsToOne", "4294967297", "", "",
                     Malformed("block count", "4294967297")},
        BedFatalCase{"CountBeyond32BitsToZero", "4294967296", "", "",
                     Malformed("block count", "4294967296")},
        BedFatalCase{"CountBelow32Bits", "-2147483649", "", "",
                     Malformed("block count", "-2147483649")},
        BedFatalCase{"CountBeyondAnyLong", "99999999999999999999", "10,20", "0,80",
                     Malformed("block count", "99999999999999999999")},
        BedFatalCase{"CountSignOnly", "-", "", "", Malformed("block count", "-")},
        BedFatalCase{"CountOfTwoNumbers", "2 2", "10,20", "0,80", Malformed("block count", "2 2")},
        BedFatalCase{"SizeWithTrailingLetters", "2", "10,5y", "0,80",
                     Malformed("block size", "5y")},
        BedFatalCase{"SizeWithoutDigits", "2", "z,20", "0,80", Malformed("block size", "z")},
        BedFatalCase{"StartWithALetterO", "2", "10,20", "0,8o", Malformed("block start", "8o")},
        BedFatalCase{"StartWithADecimalPoint", "2", "10,20", "0,8.5",
                     Malformed("block start", "8.5")},
        BedFatalCase{"NegativeSize", "2", "10,-5", "0,900", kNegativeSize},
        BedFatalCase{"SizeBelowAnyLong", "2", "10,-99999999999999999999", "0,900",
                     Malformed("block size", "-99999999999999999999")},
        BedFatalCase{"StartBeyond32Bits", "2", "10,20", "0,2147483647", kBeyond32Bits},
        BedFatalCase{"StartBelow32Bits", "2", "10,20", "0,-2147483749", kBeyond32Bits},
        BedFatalCase{"EndBeyond32Bits", "2", "10,2147483548", "0,0", kBeyond32Bits},
        BedFatalCase{"SizeBeyond32Bits", "2", "10,99999999999", "0,900", kBeyond32Bits},
        BedFatalCase{"SizeBeyondAnyLong", "2", "10,99999999999999999999", "0,900",
                     Malformed("block size", "99999999999999999999")}),
    [](const auto& info) { return std::string(info.param.label); });

// ----------------------------------------------------------------- alignments

struct AlignmentRow {
  std::string name;
  // Zero-based, as BamTools keeps it, so it is also the start of the first expected block.
  int32_t position;
  std::string cigar;  // e.g. "5S10M100N20M5S"; empty for no operations
  bool reverse;
  uint16_t mapQuality;
};

// Digits build up a length until another character closes the operation: "5S10M" gives S with 5,
// then M with 10. Operation letters are not checked, which lets the fatal cases pass in the ones
// they need. Digits with no letter after them are dropped.
std::vector<BamTools::CigarOp> ParseCigar(const std::string& text) {
  std::vector<BamTools::CigarOp> ops;
  uint32_t length = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      length = length * 10 + static_cast<uint32_t>(c - '0');
    } else {
      ops.emplace_back(c, length);
      length = 0;
    }
  }
  return ops;
}

// Writes alignments on chr2 of a two-reference BAM file with BamWriter, reads
// the file back with BamReader and hands out what was read, together with
// the name of the reference that each alignment lies on.
class BamFile : public ::testing::Test {
 protected:
  // Derives a file name from the suite, the test and the process id, so that tests running at the
  // same time in separate processes do not share a file.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string stem = std::string(info->test_suite_name()) + "_" + info->name();
    // Names of parameterised tests contain slashes, which would otherwise be taken as directories
    // that do not exist.
    for (char& c : stem)
      if (c == '/') c = '_';
    path_ = ::testing::TempDir() + stem + "_" + std::to_string(getpid()) + ".bam";
  }

  void TearDown() override { std::remove(path_.c_str()); }

  // Checks use EXPECT throughout, since ASSERT can only be used in functions that return void.
  // After a failed check the function therefore goes on and returns whatever could be read.
  std::vector<std::pair<BamTools::BamAlignment, std::string>> RoundTrip(
      const std::vector<AlignmentRow>& rows) {
    // The list and the header text must name the same references in the same order with the same
    // lengths. RefID 1 below is an index into this list and means chr2.
    const BamTools::RefVector references = {{"chr1", 5000}, {"chr2", 100000}};
    const std::string header =
        "@HD\tVN:1.6\tSO:unsorted\n@SQ\tSN:chr1\tLN:5000\n@SQ\tSN:chr2\tLN:100000\n";

    BamTools::BamWriter writer;
    EXPECT_TRUE(writer.Open(path_, header, references)) << writer.GetErrorString();
    for (const AlignmentRow& row : rows) {
      BamTools::BamAlignment alignment;
      alignment.Name = row.name;
      alignment.RefID = 1;
      alignment.Position = row.position;
      alignment.MapQuality = row.mapQuality;
      alignment.CigarData = ParseCigar(row.cigar);
      alignment.SetIsReverseStrand(row.reverse);
      // Only operations that consume read bases count towards the sequence, whose length has to
      // agree with the CIGAR. "5S10M100N20M5S" needs 5+10+20+5 = 40 bases; the 100 skipped
      // reference positions add none.
      std::size_t queryLength = 0;
      for (const BamTools::CigarOp& op : alignment.CigarData)
        if (std::string("MIS=X").find(op.Type) != std::string::npos) queryLength += op.Length;
      alignment.QueryBases = std::string(queryLength, 'A');
      alignment.Qualities = std::string(queryLength, 'I');
      EXPECT_TRUE(writer.SaveAlignment(alignment)) << writer.GetErrorString();
    }
    // Closing writes out what is still buffered, so it has to come before the reader opens the
    // same path.
    writer.Close();

    std::vector<std::pair<BamTools::BamAlignment, std::string>> read;
    BamTools::BamReader reader;
    EXPECT_TRUE(reader.Open(path_)) << reader.GetErrorString();
    const BamTools::RefVector readReferences = reader.GetReferenceData();
    BamTools::BamAlignment alignment;
    while (reader.GetNextAlignment(alignment))
      read.emplace_back(alignment, readReferences.at(alignment.RefID).RefName);
    reader.Close();
    EXPECT_EQ(read.size(), rows.size());
    return read;
  }

  std::pair<BamTools::BamAlignment, std::string> RoundTrip(const AlignmentRow& row) {
    auto read = RoundTrip(std::vector<AlignmentRow>{row});
    // Records the failure but still returns a default pair, so callers get a value they can unpack
    // and the test is marked as failed all the same.
    if (read.empty()) ADD_FAILURE() << "no alignment read back";
    return read.empty() ? std::pair<BamTools::BamAlignment, std::string>() : read.front();
  }

 private:
  std::string path_;
};

struct BamSplitCase {
  const char* label;
  AlignmentRow alignment;
  bool breakOnDeletion;
  bool breakOnSkip;
  std::vector<Interval> blocks;
};

void PrintTo(const BamSplitCase& c, std::ostream* os) { *os << c.label; }

// BamFile already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class BamSplit : public BamFile, public ::testing::WithParamInterface<BamSplitCase> {};

TEST_P(BamSplit, AppendsOneRecordPerBlock) {
  const BamSplitCase& c = GetParam();
  const auto [alignment, reference] = RoundTrip(c.alignment);
  BED earlier;
  earlier.name = "earlier";
  std::vector<BED> out = {earlier};

  GetBamBlocks(alignment, reference, out, c.breakOnDeletion, c.breakOnSkip);

  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.front().name, "earlier");
  const std::vector<BED> blocks(out.begin() + 1, out.end());
  EXPECT_EQ(Intervals(blocks), c.blocks);
  for (const BED& block : blocks) {
    EXPECT_EQ(block.chromosome, "chr2");
    EXPECT_EQ(block.name, c.alignment.name);
    // The mapping quality turns up as decimal text in the score, for example "255".
    EXPECT_EQ(block.score, std::to_string(c.alignment.mapQuality));
    EXPECT_EQ(block.strand, c.alignment.reverse ? "-" : "+");
    EXPECT_TRUE(block.fields.empty());
    EXPECT_TRUE(block.extra.empty());
    EXPECT_FALSE(block.flag);
  }
}

// M, D and N move along the reference; I, S, H and P do not. For r4 that gives 1000+10 = 1010, a
// gap of 100 to 1110, then 1110+20 = 1130, with the soft clips leaving the start at 1000. Each
// flag governs its own operation, so a D or N whose flag is off is covered by the block around it,
// as in 100+10+5+10 = 125 for r1. A break before the first match closes an empty block at the
// alignment's position, and an alignment without operations gives one as well.
INSTANTIATE_TEST_SUITE_P(
    Alignments, BamSplit,
    ::testing::Values(
        BamSplitCase{
            "DeletionJoined", {"r1", 100, "10M5D10M", false, 60}, false, false, {{100, 125}}},
        BamSplitCase{"DeletionBreaks",
                     {"r2", 100, "10M5D10M", false, 60},
                     true,
                     false,
                     {{100, 110}, {115, 125}}},
        BamSplitCase{"DeletionFlagLeavesSkipJoined",
                     {"r3", 100, "10M5N10M", false, 0},
                     true,
                     false,
                     {{100, 125}}},
        BamSplitCase{"SkipBreaksClipsStay",
                     {"r4", 1000, "5S10M100N20M5S", false, 255},
                     false,
                     true,
                     {{1000, 1010}, {1110, 1130}}},
        BamSplitCase{
            "SkipJoined", {"r5", 1000, "5S10M100N20M5S", false, 255}, true, false, {{1000, 1130}}},
        BamSplitCase{
            "InsertionAddsNothing", {"r6", 40, "10M2I10M", false, 60}, true, true, {{40, 60}}},
        BamSplitCase{
            "HardClipsAndPadding", {"r7", 40, "3H10M2P5M3H", false, 60}, true, true, {{40, 55}}},
        BamSplitCase{"LeadingBreakGivesEmptyBlock",
                     {"r8", 50, "5D10M", false, 60},
                     true,
                     false,
                     {{50, 50}, {55, 65}}},
        BamSplitCase{"ReverseStrand",
                     {"r9", 100, "10M5D10M", true, 60},
                     true,
                     false,
                     {{100, 110}, {115, 125}}},
        BamSplitCase{"NoOperations", {"r10", 300, "", false, 60}, true, true, {{300, 300}}}),
    [](const auto& info) { return std::string(info.param.label); });

class BamFatal : public BamFile, public ::testing::WithParamInterface<const char*> {};

TEST_P(BamFatal, InvalidOperationExitsWithMessageOnStandardOutput) {
  // The file is written and read in the test process, so the child runs nothing but the
  // redirection and the call under test.
  const auto [alignment, reference] = RoundTrip(AlignmentRow{"bad", 100, GetParam(), false, 60});
  std::vector<BED> out;
  EXPECT_EXIT(
      {
        KeepOnly(Stream::Out);
        GetBamBlocks(alignment, reference, out, false, false);
      },
      ::testing::ExitedWithCode(1), LineRegex(kBadCigar));
}

// X and = are valid in a BAM file and survive the round trip, so it is GetBamBlocks that must
// refuse them.
INSTANTIATE_TEST_SUITE_P(Alignments, BamFatal, ::testing::Values("10M1X10M", "5=5M"),
                         [](const auto& info) {
                           // Names come from the index because "=" is not allowed in a test name.
                           // A third value would also be called Match, and GoogleTest rejects
                           // duplicate names, so this function has to grow with the list.
                           return info.index == 0 ? std::string("Mismatch") : std::string("Match");
                         });

// -------------------------------------------------------------- total length

struct TotalCase {
  const char* label;
  std::vector<Interval> blocks;
  int32_t total;
};

void PrintTo(const TotalCase& c, std::ostream* os) { *os << c.label; }

class TotalBlockLength : public ::testing::TestWithParam<TotalCase> {};

// Fills in only the bounds, as the sum is expected to depend on nothing else: (110-100) +
// (200-180) = 30, and an empty block such as {7, 7} adds 0.
TEST_P(TotalBlockLength, SumsTheLengths) {
  std::vector<BED> records;
  for (const Interval& interval : GetParam().blocks) {
    BED record;
    record.start = interval.first;
    record.end = interval.second;
    records.push_back(record);
  }
  EXPECT_EQ(GetTotalBlockLength(records), GetParam().total);
}

INSTANTIATE_TEST_SUITE_P(Records, TotalBlockLength,
                         ::testing::Values(TotalCase{"Empty", {}, 0},
                                           TotalCase{"TwoBlocks", {{100, 110}, {180, 200}}, 30},
                                           TotalCase{"EmptyBlock", {{7, 7}, {0, 4}}, 4}),
                         [](const auto& info) { return std::string(info.param.label); });

// Feeds real splitter output into the sum: the record spans 200 positions, but its two blocks
// cover 10 + 20 = 30. The parameterised tests run under the prefix Records/, so this plain test
// can share their suite name.
TEST(TotalBlockLength, CoversTheBlocksOfASplitRecord) {
  std::vector<BED> blocks;
  GetBedBlocks(Bed12("2", "10,20", "0,80"), blocks);
  EXPECT_EQ(GetTotalBlockLength(blocks), 30);
}

}  // namespace
