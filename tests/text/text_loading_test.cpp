/*
 * Checks what CTextContainer reads from files: FASTA or one sequence per line, plain or compressed
 * with gzip, xz or bzip2. The parameterised tests write a file into a scratch folder, load it with
 * standard output captured, and compare the result, the exact messages, the records and the
 * alphabet. A load that succeeds replaces what the container held; one that fails leaves it alone.
 * Later tests build graphs over loaded text and look up words in it, at the end with a whole
 * genome that is decompressed once and shared by its tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "relief/graph/dawg.h"
#include "relief/text/text-container.h"
#include "test-files.h"

namespace {

using test_files::ScratchDir;
using test_files::slurp;
using test_files::writeFile;

struct Record {
  std::string name;
  std::string sequence;
  bool operator==(const Record& o) const { return name == o.name && sequence == o.sequence; }
};
// Lets googletest show a record in a failure. PrintToString escapes control characters, so a '\r'
// left in a sequence can be seen.
std::ostream& operator<<(std::ostream& os, const Record& r) {
  return os << "{" << testing::PrintToString(r.name) << ", " << testing::PrintToString(r.sequence)
            << "}";
}

// The container's sequences with their names, read back from its text; the
// tests' sequences hold no delimiter.
std::vector<Record> records(const CTextContainer& t) {
  std::vector<Record> out;
  std::string text;
  for (std::size_t i = 0; i < t.length_raw(); ++i) text += t.get_character(static_cast<int>(i));
  std::size_t start = 0;
  for (int k = 0; k < t.get_num_seqs(); ++k) {
    // After the last delimiter find gives npos, the largest size_t, and min turns it into the
    // text's end. In ACGTGG$tt the first sequence ends at 6, the next starts at 7 and ends at 9.
    const std::size_t end = std::min(text.find(char_delim(), start), text.size());
    out.push_back({t.get_seq_name(k), text.substr(start, end - start)});
    start = end + 1;
  }
  return out;
}

// The characters in the order of their codes, so a character's place in the string is its code and
// '$' comes first.
std::string dictionary(const CTextContainer& t) {
  std::string d;
  for (int i = 0; i < t.get_dict_size(); ++i) d += t.i2c(i);
  return d;
}

// What load printed and returned.
struct Loaded {
  bool result;
  std::string out;
};
// The capture is ended in the same call that starts it, since googletest allows only one capture
// of standard output at a time. The result is returned rather than asserted, so the failing cases
// can use this too.
Loaded load(CTextContainer& t, const std::string& path, int format) {
  testing::internal::CaptureStdout();
  const bool result = t.load(path.c_str(), format);
  return {result, testing::internal::GetCapturedStdout()};
}

// Which line format detection prints. Nothing also serves for a load that is told its format, as
// that one detects nothing.
enum class Said { Nothing, Fasta, Lines };

// The text is compared whole with what was captured, so the path must be the very string given to
// load.
std::string message(Said said, const std::string& path) {
  switch (said) {
    case Said::Fasta:
      return "File " + path + " was determined to be in FASTA format\n";
    case Said::Lines:
      return "File " + path + " was determined to be in one-sequence-per-line format\n";
    case Said::Nothing:
      break;
  }
  return "";
}

struct LoadCase {
  const char* name;
  const char* fixture;  // a file of tests/text/data, or null for `content`
  std::string content;
  // -1 lets load detect the format, 0 reads one sequence per line, 1 reads FASTA.
  int format;
  Said said;
  std::vector<Record> records;
  std::string dictionary;
};

class Load : public testing::TestWithParam<LoadCase> {};

// The ways a file may be stored, told by content whatever its name.
struct Storage {
  const char* name;
  // A plain function pointer: it takes the helpers of test_files as well as a lambda without
  // captures, and it can be compared, which the test of concatenated streams relies on.
  std::string (*bytes)(const std::string& content);
};
// The order matters: tests below pick gzip, xz and bzip2 as entries 1, 2 and 3.
const Storage kStorages[] = {
    {"plain", [](const std::string& content) { return content; }},
    {"gzip", test_files::gzipped},
    {"xz", test_files::xzCompressed},
    {"bzip2", test_files::bzip2Compressed},
};

// Every case is loaded as it stands and compressed each way: all must give
// the same container and the same messages.
TEST_P(Load, GivesTheRecordsOfTheFile) {
  const LoadCase& c = GetParam();
  const std::string content =
      c.fixture ? slurp(std::string(TEXT_FIXTURES) + "/" + c.fixture) : c.content;
  ScratchDir dir;
  for (const Storage& storage : kStorages) {
    SCOPED_TRACE(storage.name);
    // The names end in .plain, .gzip, .xz and .bzip2, and none says whether the file is FASTA, so
    // both the compression and the format have to come from the bytes.
    const std::string path = (dir / (std::string("input.") + storage.name)).string();
    writeFile(path, storage.bytes(content));
    CTextContainer t;
    // Something for load to replace: if it added to the container instead, this record and its
    // letters would show in the comparisons below.
    t.addSequence("earlier", "gone");
    const Loaded loaded = load(t, path, c.format);
    EXPECT_TRUE(loaded.result);
    EXPECT_EQ(loaded.out, message(c.said, path));
    EXPECT_EQ(records(t), c.records);
    EXPECT_EQ(dictionary(t), c.dictionary);
  }
}

// Detection says FASTA only when the very first character is '>': a blank line or a ';' comment
// before the header makes it lines. Read as FASTA, a ';' line is left out, so ACGT and GG join to
// ACGTGG, and a name ends at the first white space. Read as lines, each line gives its first word
// and an empty line gives nothing. Carriage returns are white space to names and words but stay in
// FASTA sequences. An empty file loads with success and leaves just the delimiter in the alphabet.
INSTANTIATE_TEST_SUITE_P(
    Cases, Load,
    testing::Values(
        LoadCase{"FastaDetected",
                 "two-records.fa",
                 "",
                 -1,
                 Said::Fasta,
                 {{"s1", "ACGTGG"}, {"s2", "tt"}},
                 "$ACGTt"},
        LoadCase{"FastaAsked",
                 "two-records.fa",
                 "",
                 1,
                 Said::Nothing,
                 {{"s1", "ACGTGG"}, {"s2", "tt"}},
                 "$ACGTt"},
        LoadCase{"FastaReadAsLines",
                 "two-records.fa",
                 "",
                 0,
                 Said::Nothing,
                 {{"", ">s1"}, {"", "ACGT"}, {"", ";note"}, {"", "GG"}, {"", ">s2"}, {"", "tt"}},
                 "$>s1ACGT;note2"},
        LoadCase{"LinesDetected",
                 "one-per-line.txt",
                 "",
                 -1,
                 Said::Lines,
                 {{"", "acgt"}, {"", "ggg"}},
                 "$acgt"},
        LoadCase{"EmptyFirstLineIsNotFasta",
                 nullptr,
                 "\n>s1\nAC\n",
                 -1,
                 Said::Lines,
                 {{"", ">s1"}, {"", "AC"}},
                 "$>s1AC"},
        LoadCase{"CommentFirstIsNotFasta",
                 nullptr,
                 ";c\n>s1\nAC\n",
                 -1,
                 Said::Lines,
                 {{"", ";c"}, {"", ">s1"}, {"", "AC"}},
                 "$;c>s1AC"},
        LoadCase{"HeaderWithoutSequenceIsDropped",
                 nullptr,
                 ">a\n>b x\nAC\n>\nGG\n",
                 1,
                 Said::Nothing,
                 {{"b", "AC"}, {"", "GG"}},
                 "$ACG"},
        LoadCase{"LinesBeforeTheFirstHeader",
                 nullptr,
                 "AC\n>s\nGT\n",
                 1,
                 Said::Nothing,
                 {{"", "AC"}, {"s", "GT"}},
                 "$ACGT"},
        LoadCase{"CarriageReturnsStayInSequences",
                 nullptr,
                 ">s1 d\r\nAC\r\nGT\r\n>s2\r\nA\r\n",
                 -1,
                 Said::Fasta,
                 {{"s1", "AC\rGT\r"}, {"s2", "A\r"}},
                 "$AC\rGT"},
        LoadCase{"CarriageReturnsEndWordsOfLines",
                 nullptr,
                 "acgt\r\nggg \r\n",
                 -1,
                 Said::Lines,
                 {{"", "acgt"}, {"", "ggg"}},
                 "$acgt"},
        LoadCase{"LastLineWithoutNewline",
                 nullptr,
                 ">s\nAC\nG",
                 1,
                 Said::Nothing,
                 {{"s", "ACG"}},
                 "$ACG"},
        LoadCase{"EmptyFile", nullptr, "", -1, Said::Lines, {}, "$"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailCase {
  const char* name;
  // Makes what is loaded, in the folder given; returns its path.
  std::string (*make)(const ScratchDir&);
  // What format detection says before the read fails, if it gets that far.
  Said detected;
};

class LoadFails : public testing::TestWithParam<FailCase> {};

// A file that cannot be read to its end is reported like one that cannot be
// opened, and the container keeps what it held.
TEST_P(LoadFails, ReportsAndKeepsTheContainer) {
  ScratchDir dir;
  const std::string path = GetParam().make(dir);
  // Detected, lines and FASTA: the failure must not depend on which reader meets the bad bytes.
  for (const int format : {-1, 0, 1}) {
    SCOPED_TRACE(format);
    CTextContainer t;
    t.addSequence("acgt", "kept");
    const Loaded loaded = load(t, path, format);
    EXPECT_FALSE(loaded.result);
    // Detection speaks only when the format is -1, and then before the failure is reported.
    EXPECT_EQ(loaded.out, message(format < 0 ? GetParam().detected : Said::Nothing, path) +
                              "Failed to open " + path +
                              ". Please verify that the filename is correct\n");
    // Records read before the error must not appear here, nor their letters in the alphabet below,
    // though a file cut in the middle yields many good ones first.
    EXPECT_EQ(records(t), (std::vector<Record>{{"kept", "acgt"}}));
    EXPECT_EQ(dictionary(t), "$acgt");
  }
}

// Gzips 50 records of 2000 random bases and keeps the first `keep` bytes, or half of them when
// `keep` is 0. Random bases cannot be packed much below two bits each, so the 100,000 of them
// leave a stream long enough for half of it to yield records before it breaks off. The fixed seed
// gives the same bases on each run.
std::string truncatedGzip(const ScratchDir& dir, std::size_t keep) {
  std::string records;
  std::mt19937 random(7);
  for (int r = 0; r < 50; ++r) {
    records += ">r" + std::to_string(r) + "\n";
    for (int i = 0; i < 2000; ++i) records += "acgt"[random() % 4];
    records += "\n";
  }
  const auto whole = dir / "whole.gz";
  writeFile(whole, records, true);
  const std::string compressed = slurp(whole);
  const auto cut = dir / "cut.fa.gz";
  writeFile(cut, compressed.substr(0, keep ? keep : compressed.size() / 2));
  return cut.string();
}

// A whole gzip stream with `after` behind it.
std::string gzipFollowedBy(const ScratchDir& dir, const std::string& after) {
  writeFile(dir / "whole.gz", ">a\nACGT\n", true);
  const auto path = dir / "joined.fa.gz";
  // slurp returns the file's stored bytes, still compressed, so `after` stands uncompressed behind
  // a complete stream.
  writeFile(path, slurp(dir / "whole.gz") + after);
  return path.string();
}

// `content` compressed as `outer` of it compressed as `inner`.
std::string compressedTwice(const ScratchDir& dir, const Storage& outer, const Storage& inner) {
  const auto path = dir / (std::string("twice.") + inner.name + "." + outer.name);
  // The inner compression is applied first. A loader that takes off one layer finds compressed
  // bytes where text should be, and the cases below expect a failure then, not a sequence made of
  // those bytes.
  writeFile(path, outer.bytes(inner.bytes(">a\nACGT\n")));
  return path.string();
}

// A compressed file cut short: its first half.
std::string halfOf(const ScratchDir& dir, const Storage& storage) {
  std::string records;
  std::mt19937 random(5);
  // 20,000 bases fit in a single bzip2 block, whose smallest size is 100,000 bytes, so half of
  // that stream holds no complete block. xz has already given out text by its middle.
  for (int i = 0; i < 20000; ++i) records += "acgt"[random() % 4];
  const std::string whole = storage.bytes(">r\n" + records + "\n");
  const auto path = dir / (std::string("half.") + storage.name);
  writeFile(path, whole.substr(0, whole.size() / 2));
  return path.string();
}

// Said::Fasta marks the files whose first character can be decoded: detection sees the '>' and
// prints its line, and the read fails later. With Said::Nothing the failure comes before there is
// any text to judge, as when a gzip file is cut to 5 bytes, half of the 10 that its shortest
// header takes. Zero bytes behind a gzip stream are an error here, unlike the padding that xz
// allows.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadFails,
    testing::Values(
        FailCase{"GzipInGzip",
                 [](const ScratchDir& d) { return compressedTwice(d, kStorages[1], kStorages[1]); },
                 Said::Nothing},
        FailCase{"XzInGzip",
                 [](const ScratchDir& d) { return compressedTwice(d, kStorages[1], kStorages[2]); },
                 Said::Nothing},
        FailCase{"GzipInXz",
                 [](const ScratchDir& d) { return compressedTwice(d, kStorages[2], kStorages[1]); },
                 Said::Nothing},
        FailCase{"XzInBzip2",
                 [](const ScratchDir& d) { return compressedTwice(d, kStorages[3], kStorages[2]); },
                 Said::Nothing},
        FailCase{"XzCutInTheMiddle", [](const ScratchDir& d) { return halfOf(d, kStorages[2]); },
                 Said::Fasta},
        // bzip2 writes nothing out before a whole block is in.
        FailCase{"Bzip2CutInTheMiddle", [](const ScratchDir& d) { return halfOf(d, kStorages[3]); },
                 Said::Nothing},
        FailCase{"PlainFastaAfterTheBzip2Stream",
                 [](const ScratchDir& d) {
                   const auto path = d / "joined.fa.bz2";
                   // The stream itself is whole and its record could be read; what follows is not
                   // bzip2. The load has to fail rather than drop the rest of the file or take it
                   // for a second record.
                   writeFile(path, test_files::bzip2Compressed(">a\nACGT\n") + ">x\nACGT\n");
                   return path.string();
                 },
                 Said::Fasta},
        FailCase{"PlainFastaAfterTheXzStream",
                 [](const ScratchDir& d) {
                   const auto path = d / "joined.fa.xz";
                   // The same for xz: only another stream or zero padding may follow, and '>' is
                   // neither.
                   writeFile(path, test_files::xzCompressed(">a\nACGT\n") + ">x\nACGT\n");
                   return path.string();
                 },
                 Said::Fasta},
        FailCase{"Zstd",
                 [](const ScratchDir& d) {
                   const auto path = d / "genome.fa.zst";
                   // The count of 8 keeps the closing zero byte; built from the pointer alone, the
                   // string would stop after seven.
                   writeFile(path, std::string("\x28\xb5\x2f\xfd\x24\x04\x21\x00", 8));
                   return path.string();
                 },
                 Said::Nothing},
        FailCase{"Missing", [](const ScratchDir& d) { return (d / "absent.fa").string(); },
                 Said::Nothing},
        FailCase{"Folder", [](const ScratchDir& d) { return d.path().string(); }, Said::Nothing},
        FailCase{"GzipCutInTheMiddle", [](const ScratchDir& d) { return truncatedGzip(d, 0); },
                 Said::Fasta},
        FailCase{"GzipCutInItsHeader", [](const ScratchDir& d) { return truncatedGzip(d, 5); },
                 Said::Nothing},
        FailCase{"PlainFastaAfterTheGzipStream",
                 [](const ScratchDir& d) { return gzipFollowedBy(d, ">x\nACGT\n"); }, Said::Fasta},
        FailCase{"ZerosAfterTheGzipStream",
                 [](const ScratchDir& d) { return gzipFollowedBy(d, std::string(4, '\0')); },
                 Said::Fasta}),
    [](const auto& info) { return std::string(info.param.name); });

// gzip members, xz streams (with the zero bytes xz allows between and after
// them) and bzip2 streams one after another read as one file, as their tools
// read them.
TEST(TextLoading, ConcatenatedStreamsAreOneFile) {
  ScratchDir dir;
  for (const Storage& storage : {kStorages[1], kStorages[2], kStorages[3]}) {
    SCOPED_TRACE(storage.name);
    // xz requires padding in multiples of four bytes, so eight zeros are valid. The other two
    // formats get none.
    const std::string padding =
        storage.bytes == test_files::xzCompressed ? std::string(8, '\0') : "";
    // The first stream ends inside a sequence, without a newline, so record a comes out as ACGT
    // only if the line runs on across the two streams. The padding stands both between them and at
    // the end.
    writeFile(dir / "in.fa",
              storage.bytes(">a\nAC") + padding + storage.bytes("GT\n>b\ntt\n") + padding);
    CTextContainer t;
    EXPECT_TRUE(load(t, (dir / "in.fa").string(), 1).result);
    EXPECT_EQ(records(t), (std::vector<Record>{{"a", "ACGT"}, {"b", "tt"}}));
  }
}

TEST(TextLoading, LoadingTwiceKeepsOnlyTheSecondFile) {
  ScratchDir dir;
  writeFile(dir / "first.fa", ">x\nAAAA\n>y\nCC\n");
  writeFile(dir / "second.fa", ">z\ngt\n");
  CTextContainer t;
  EXPECT_TRUE(load(t, (dir / "first.fa").string(), -1).result);
  EXPECT_TRUE(load(t, (dir / "second.fa").string(), -1).result);
  EXPECT_EQ(records(t), (std::vector<Record>{{"z", "gt"}}));
  // The letters A and C of the first file are gone as well, and g and t are numbered from 1 again.
  EXPECT_EQ(dictionary(t), "$gt");
}

TEST(TextLoading, EveryGraphIsBuiltOverALoadedContainer) {
  auto loaded = std::make_shared<CTextContainer>();
  ASSERT_TRUE(load(*loaded, std::string(TEXT_FIXTURES) + "/two-records.fa", 1).result);
  // The container is filled through the non-const pointer first; the graphs then share it as const
  // and it is not changed again.
  const std::shared_ptr<const CTextContainer> text = loaded;  // ACGTGG$tt
  // Keeps the build messages of the trimmed graphs out of the test's output.
  testing::internal::CaptureStdout();
  CDAWG full(text);
  CTrimmedDAWG trimmed(text, 3);
  const CLightDAWG light(text), lightTrimmed(text, 3);
  testing::internal::GetCapturedStdout();
  // Pointers are compared, not contents: each graph must hold the very container it was given, not
  // a copy.
  for (const auto& t : {full.getTextContainer(), trimmed.getTextContainer(),
                        light.getTextContainer(), lightTrimmed.getTextContainer()})
    EXPECT_EQ(t, text);
  using Hits = std::vector<std::pair<int, int>>;
  Hits fullHits, trimmedHits;
  full.findString("TGG", 0, fullHits);
  // findString adds to the hits already there, so both words' hits end up in one list.
  full.findString("tt", 0, fullHits);
  trimmed.findString("TGG", 0, trimmedHits);
  trimmed.findString("tt", 0, trimmedHits);
  // Hits are (record, offset of the word's last base). TGG covers offsets 3 to 5 of ACGTGG, and tt
  // covers 0 and 1 of the second record. Neither word is longer than the trim of 3, so the trimmed
  // graph must agree.
  EXPECT_EQ(fullHits, (Hits{{0, 5}, {1, 1}}));
  EXPECT_EQ(trimmedHits, fullHits);
  for (const CLightDAWG* g : {&light, &lightTrimmed}) {
    EXPECT_TRUE(g->hasString("TGG", 0));
    EXPECT_TRUE(g->hasString("tt", 0));
    EXPECT_FALSE(g->hasString("Gt", 0));  // across the records' boundary
  }
}

// Unlike load, the two stream readers append, each continuing from what the container holds. The
// word tt is missing from the expected records because a line gives only its first word.
TEST(TextLoading, LoadersAddToWhatTheContainerHolds) {
  CTextContainer t;
  t.addSequence("aa", "first");
  std::istringstream fasta(">b\ncc\n"), lines("gg tt\n");
  EXPECT_TRUE(t.loadFASTA(fasta));
  EXPECT_TRUE(t.loadNonFASTA(lines));
  EXPECT_EQ(records(t), (std::vector<Record>{{"first", "aa"}, {"b", "cc"}, {"", "gg"}}));
}

}  // namespace

namespace {

// The Klebsiella pneumoniae HS11286 genome, a chromosome and six plasmids,
// decompressed once for the tests that read it.
class Klebsiella : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new ScratchDir;
    path = (*dir / "HS11286.fna").string();
    // The shell is there for the redirection, which writes into the scratch folder because the
    // command runs in it. The genome's path is quoted since the shell would otherwise split or
    // expand it.
    const auto ran = test_files::run(
        {"sh", "-c", "xz -dc " + test_files::shellQuote(KLEBSIELLA_GENOME) + " > HS11286.fna"},
        dir->path());
    ASSERT_EQ(ran.status, 0) << ran.err;
  }
  static void TearDownTestSuite() {
    delete dir;
    dir = nullptr;
  }
  // The records as a plain reading of the file gives them: the name is the
  // header's text up to the first blank.
  static std::vector<Record> expectedRecords() {
    std::vector<Record> out;
    std::ifstream in(path);
    // The first line must be a header, since sequence lines are added to the last record in `out`.
    // In ">CP003200.1 ..." the blank is at 11, so the name is the 10 characters from 1; without a
    // blank the count is huge and substr takes the rest of the line.
    for (std::string line; std::getline(in, line);) {
      if (line.rfind('>', 0) == 0)
        out.push_back({line.substr(1, line.find(' ') - 1), ""});
      else
        out.back().sequence += line;
    }
    return out;
  }

  // Static because googletest makes a new fixture object for each test, while the decompressed
  // file has to outlast them all.
  static ScratchDir* dir;
  static std::string path;
};
ScratchDir* Klebsiella::dir = nullptr;
std::string Klebsiella::path;

// The file decompressed by xz, and the xz file as Debian ships it, loaded
// as it stands.
TEST_F(Klebsiella, LoadsEveryRecordWithItsName) {
  const std::vector<Record> expected = expectedRecords();
  ASSERT_EQ(expected.size(), 7u);
  EXPECT_EQ(expected[0].name, "CP003200.1");
  EXPECT_EQ(expected[6].name, "CP003228.1");
  for (const std::string& file : {path, std::string(KLEBSIELLA_GENOME)}) {
    SCOPED_TRACE(file);
    CTextContainer t;
    const Loaded loaded = load(t, file, -1);
    ASSERT_TRUE(loaded.result);
    EXPECT_EQ(loaded.out, message(Said::Fasta, file));
    // An assertion that stops the test, as the loop below indexes `got` by the expected records.
    ASSERT_EQ(t.get_num_seqs(), 7);
    const std::vector<Record> got = records(t);
    for (std::size_t k = 0; k < expected.size(); ++k) {
      EXPECT_EQ(got[k].name, expected[k].name);
      EXPECT_EQ(got[k].sequence.size(), expected[k].sequence.size()) << expected[k].name;
      // Compared with == inside EXPECT_TRUE, so that a mismatch prints the record's name and not
      // millions of bases. The sizes are checked apart to tell a short read from a wrong base.
      EXPECT_TRUE(got[k].sequence == expected[k].sequence) << expected[k].name;
    }
  }
}

// A graph over the loaded genome finds words cut from its records where
// they were cut, as (record, end offset) pairs.
TEST_F(Klebsiella, GraphOverTheLoadedGenomeFindsItsWords) {
  const std::vector<Record> expected = expectedRecords();
  auto loaded = std::make_shared<CTextContainer>();
  ASSERT_TRUE(load(*loaded, path, -1).result);
  const std::shared_ptr<const CTextContainer> text = loaded;
  CDAWG full(text);
  std::mt19937 random(11);
  for (int i = 0; i < 20; ++i) {
    const int record = static_cast<int>(random() % expected.size());
    const std::string& sequence = expected[static_cast<std::size_t>(record)].sequence;
    // Lengths run from 12 to 51. Each record has to be longer than its word, or the modulus on the
    // next line would be zero or wrap round.
    const int length = 12 + static_cast<int>(random() % 40);
    const int start = static_cast<int>(random() % (sequence.size() - length));
    const std::string word = sequence.substr(start, length);
    SCOPED_TRACE(testing::Message() << "record " << record << " at " << start);
    std::vector<std::pair<int, int>> hits;
    full.findString(word, 0, hits);
    // A word may occur elsewhere too, so the place it was cut from need only be among the hits:
    // one of length 12 cut at 100 must be reported as ending at 111.
    EXPECT_NE(std::find(hits.begin(), hits.end(), std::make_pair(record, start + length - 1)),
              hits.end());
    // The other hits are checked by reading the word back from the expected records, `length`
    // bases ending at `end`.
    for (const auto& [k, end] : hits)
      EXPECT_EQ(expected[static_cast<std::size_t>(k)].sequence.substr(end - length + 1, length),
                word);
  }
}

}  // namespace
