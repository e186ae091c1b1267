// Names of records and files in relief's outputs: a record's name is the
// first word of its header, and one that no track can carry (empty, or with
// a control character) is refused; a file's name stands in names of files
// and tracks with its white space and control characters as '_'; pictures
// stay well-formed XML whatever bytes a name holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli-case.h"
#include "test-files.h"

namespace {

using namespace test_files;

const std::string kRelief = RELIEF_BIN;

const std::string kReference = ">r\nACGTACGT\n";
// Against kReference, acgtacgt is 4 all along: one region of height 4.
const std::string kBases = "ACGTACGT\n";
const std::string kSilhouette = "4\n4\n4\n4\n4\n4\n4\n4\n";

std::string region(const std::string& name) { return name + "\t0\t8\trepeat_1_h4\t4\t.\n"; }
std::string wig(const std::string& name) {
  return "fixedStep chrom=" + name + " start=1 step=1\n" + kSilhouette;
}

const CliCase kCases[] = {
    {"ControlCharacterInANameIsRefused",
     {{"r.fa", kReference},
      {"t.fa",
       ">a\x01"
       "b x\n" +
           kBases}},
     {"-q", "--all-records", "r.fa", "t.fa", "out.wig"},
     1,
     "",
     "relief: the record '>a\\x01b x' of t.fa cannot name its tracks: its name holds a control "
     "character (\\x01)\n",
     {{"out.wig", kAbsent}}},
    // NUL would end the name in a bigWig file: a\0x and a\0y would be one.
    {"NulInANameIsRefused",
     {{"r.fa", kReference},
      {"t.fa", std::string(">a\0x\n", 5) + kBases + std::string(">a\0y\n", 5) + kBases}},
     {"-q", "--all-records", "--bigwig", "t.bw", "r.fa", "t.fa", "out.wig"},
     1,
     "",
     "relief: the record '>a\\x00x' of t.fa cannot name its tracks: its name holds a control "
     "character (\\x00)\n",
     {{"t.bw", kAbsent}, {"out.wig", kAbsent}}},
    {"DeleteInANameIsRefused",
     {{"r.fa", kReference}, {"t.fa", ">a\x7f\n" + kBases}},
     {"-q", "--repeats", "rep.bed", "r.fa", "t.fa", "out"},
     1,
     "",
     "relief: the record '>a\\x7f' of t.fa cannot name its tracks: its name holds a control "
     "character (\\x7f)\n",
     {{"rep.bed", kAbsent}, {"out", kAbsent}}},
    {"EmptyNameIsRefused",
     {{"r.fa", kReference}, {"t.fa", ">\n" + kBases}},
     {"-q", "--repeats", "rep.bed", "r.fa", "t.fa", "out"},
     1,
     "",
     "relief: the record '>' of t.fa cannot name its tracks: its name is empty\n",
     {{"rep.bed", kAbsent}, {"out", kAbsent}}},
    {"ReferenceNameIsCheckedToo",
     {{"r.fa",
       ">r\x02\n"
       "ACGTACGT\n"},
      {"t.fa", ">t\n" + kBases}},
     {"-q", "--bedgraph", "t.bedgraph", "r.fa", "t.fa", "out"},
     1,
     "",
     "relief: the record '>r\\x02' of r.fa cannot name its tracks: its name holds a control "
     "character (\\x02)\n",
     {{"t.bedgraph", kAbsent}, {"out", kAbsent}}},
    {"ReferenceNameOfEveryRecordIsCheckedForThePairs",
     {{"r.fa", ">r\nACGT\n>\nACGT\n"}, {"t.fa", ">t\n" + kBases}},
     {"-q", "--all-records", "--min-height", "20", "--pairs", "p.bedpe", "r.fa", "t.fa", "out.wig"},
     1,
     "",
     "relief: the record '>' of r.fa cannot name its tracks: its name is empty\n",
     {{"p.bedpe", kAbsent}, {"out.wig", kAbsent}}},
    // The records, the repeats and the WIG name the target's records only.
    {"ReferenceNameIsNotNeededForTheTargetsTracks",
     {{"r.fa", ">\x01\nACGTACGT\n"}, {"t.fa", ">t\n" + kBases}},
     {"-q", "--all-records", "--repeats", "rep.bed", "r.fa", "t.fa", "out.wig"},
     0,
     "",
     "",
     {{"rep.bed", region("t")}, {"out.wig", wig("t")}}},
    {"OutDirTargetNameIsChecked",
     {{"r.fa", kReference}, {"t.fa", ">\x1b[31m\n" + kBases}},
     {"-q", "--out-dir", "o", "--tracks", "repeats", "r.fa", "t.fa"},
     1,
     "",
     "relief: the record '>\\x1b[31m' of t.fa cannot name its tracks: its name holds a control "
     "character (\\x1b)\n",
     {{"o/t.silhouette", kAbsent}, {"o/t.repeats.bed", kAbsent}}},
    // A silhouette alone names nothing: the plain run takes any header.
    {"PlainSilhouetteTakesAnyHeader",
     {{"r.fa", kReference},
      {"t.fa",
       ">a\x01"
       "b\n" +
           kBases}},
     {"-q", "r.fa", "t.fa", "out"},
     0,
     "",
     "",
     {{"out", kSilhouette}}},
    // The first word ends at any white space, as relief-find and the
    // library read it.
    {"FirstWordEndsAtAnyWhiteSpace",
     {{"r.fa", kReference}, {"t.fa", ">chr1\vcopy\n" + kBases}},
     {"-q", "--repeats", "rep.bed", "--target-record", "chr1", "r.fa", "t.fa", "out"},
     0,
     "",
     "",
     {{"rep.bed", region("chr1")}}},
    // Markup and bytes beyond ASCII are a name's own.
    {"MarkupAndUtf8StayInTextTracks",
     {{"r.fa", kReference}, {"t.fa", ">a&b<c>\"d'|\xc3\xa9\n" + kBases}},
     {"-q", "--all-records", "--repeats", "rep.bed", "r.fa", "t.fa", "out.wig"},
     0,
     "",
     "",
     {{"rep.bed", region("a&b<c>\"d'|\xc3\xa9")}, {"out.wig", wig("a&b<c>\"d'|\xc3\xa9")}}},
    // Files named with white space or control characters.
    {"StemsAreOneWord",
     {{"r.fa", kReference},
      {"my genome.fa", ">chr1\n" + kBases},
      {"tab\tand\nnewline\x01.fa", kBases}},
     {"-q", "--out-dir", "o", "--tracks", "repeats", "r.fa", "my genome.fa",
      "tab\tand\nnewline\x01.fa"},
     0,
     "",
     "",
     {{"o/my_genome.silhouette", kSilhouette},
      {"o/my_genome.repeats.bed", region("chr1")},
      {"o/my genome.silhouette", kAbsent},
      {"o/tab_and_newline_.silhouette", kSilhouette},
      {"o/tab_and_newline_.repeats.bed", region("tab_and_newline_.fa")}}},
    {"StemsThatBecomeOneAreRefused",
     {{"r.fa", kReference}, {"a b.fa", kBases}, {"a_b.fa", kBases}},
     {"-q", "--out-dir", "o", "r.fa", "a b.fa", "a_b.fa"},
     2,
     "",
     "relief: the targets a b.fa and a_b.fa would both write o/a_b.silhouette\n",
     {{"o/a_b.silhouette", kAbsent}}},
    {"RecordWithoutHeaderTakesTheFileNameAsOneWord",
     {{"r.fa", kReference}, {"my genome.fa", kBases}},
     {"-q", "--all-records", "--bedgraph", "t.bedgraph", "r.fa", "my genome.fa", "out.wig"},
     0,
     "",
     "",
     {{"out.wig", wig("my_genome.fa")},
      {"t.bedgraph",
       "track type=bedGraph name=\"relief my_genome\" description=\"repeat silhouette of "
       "my_genome against r\"\nmy_genome.fa\t0\t8\t4\n"}}},
    {"RecordsFileNamesAHeaderlessTargetAsTheTracksDo",
     {{"r.fa", ">r\nAAAA\n"}, {"my genome.fa", "AAAA\n"}},
     {"-q", "--records", "rec.tsv", "--min-height", "3", "r.fa", "my genome.fa", "out"},
     0,
     "",
     "",
     {{"rec.tsv", "my_genome.fa\t0\t3\t3\t2\nmy_genome.fa\t1\t4\t3\t2\n"}}},
};

class RecordNames : public testing::TestWithParam<CliCase> {};

TEST_P(RecordNames, Run) { runCliCase(kRelief, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, RecordNames, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

bool wellFormedXml(const fs::path& svg, std::string& complaint) {
  const RunResult r = run({"xmllint", "--noout", svg.string()}, svg.parent_path());
  complaint = r.err;
  return r.status == 0;
}

// Names and file names with bytes that are not UTF-8 (a Latin-1 é, a cut
// sequence, an overlong '/', a surrogate, U+FFFE), markup characters and
// real UTF-8: every picture parses as XML, and the names that are text show
// as written.
TEST(RecordNamesInPictures, EveryPictureIsWellFormedXml) {
  ASSERT_EQ(std::system("command -v xmllint >/dev/null 2>&1"), 0)
      << "xmllint is missing (package libxml2-utils)";
  ScratchDir dir;
  // A 60-base word twice in each record, so that the dot plot has pairs.
  const std::string word = "ACGTTGCAAGCTTACGGATCCGATTACAGGCATCGATCGGATTTACCAGGCTAGCATGCC";
  const std::vector<std::string> names = {
      "chr\xe9"
      "1",
      "cut\xe2\x82",
      "over\xc0\xaf",
      "half\xed\xa0\x80",
      "not\xef\xbf\xbe",
      "a&b<c>\"d'",
      "contig_\xc3\xa9\xe2\x80\xa6"};
  std::string genome;
  for (const std::string& name : names) genome += ">" + name + " x\n" + word + "TTTT" + word + "\n";
  const std::string file = "g\xe9nome.fa";
  writeFile(dir / file, genome);
  const RunResult r = run({kRelief, "-q", "--all-records", "--min-height", "20", "--plot",
                           "all.svg", "--dotplot", "dots.svg", file, file, "out.wig"},
                          dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const RunResult one =
      run({kRelief, "-q", "--min-height", "20", "--target-record", names[0], "--ref-record",
           names[1], "--plot", "one.svg", "--dotplot", "one-dots.svg", file, file, "one.out"},
          dir.path());
  ASSERT_EQ(one.status, 0) << one.err;
  for (const char* svg : {"all.svg", "dots.svg", "one.svg", "one-dots.svg"}) {
    std::string complaint;
    EXPECT_TRUE(wellFormedXml(dir / svg, complaint)) << svg << ": " << complaint;
  }
  const std::string plot = slurp(dir / "all.svg");
  EXPECT_NE(plot.find("a&amp;b&lt;c&gt;&quot;d'"), std::string::npos);
  EXPECT_NE(plot.find("contig_\xc3\xa9\xe2\x80\xa6"), std::string::npos);
  EXPECT_NE(plot.find("chr\xef\xbf\xbd"
                      "1"),
            std::string::npos)
      << "é of Latin-1 as U+FFFD";
}

// The tracks of a genome browser carry the names as they are: bigWig
// chromosomes read back by pyBigWig, and the text tracks' first fields.
TEST(RecordNamesInTracks, EveryTrackNamesTheRecordsAlike) {
  ScratchDir dir;
  const std::vector<std::string> names = {"a&b<c>\"d'", "gi|1|ref|NC_1.1|", "contig_\xc3\xa9"};
  std::string genome;
  for (const std::string& name : names) genome += ">" + name + " x\n" + kBases;
  writeFile(dir / "g.fa", genome);
  const RunResult r = run({kRelief, "-q", "--all-records", "--bigwig", "g.bw", "--bedgraph",
                           "g.bedgraph", "--repeats", "g.bed", "g.fa", "g.fa", "g.wig"},
                          dir.path());
  ASSERT_EQ(r.status, 0) << r.err;

  const char* script =
      "import sys, pyBigWig\n"
      "f = pyBigWig.open(sys.argv[1])\n"
      "for name in f.chroms(): sys.stdout.buffer.write(name.encode() + b'\\n')\n";
  const RunResult chroms = run({"/usr/bin/python3", "-c", script, "g.bw"}, dir.path());
  ASSERT_EQ(chroms.status, 0) << chroms.err << " (package python3-pybigwig)";
  std::vector<std::string> read;
  std::istringstream lines(chroms.out);
  for (std::string line; std::getline(lines, line);) read.push_back(line);
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  std::sort(read.begin(), read.end());
  EXPECT_EQ(read, sorted);

  std::map<std::string, std::vector<std::string>> first_fields;
  for (const char* track : {"g.bedgraph", "g.bed"}) {
    std::istringstream text(slurp(dir / track));
    for (std::string line; std::getline(text, line);)
      if (line.rfind("track ", 0) != 0)
        first_fields[track].push_back(line.substr(0, line.find('\t')));
    EXPECT_EQ(first_fields[track], names) << track;
  }
  std::vector<std::string> declarations, expected;
  std::istringstream text(slurp(dir / "g.wig"));
  for (std::string line; std::getline(text, line);)
    if (line.rfind("fixedStep", 0) == 0) declarations.push_back(line);
  for (const std::string& name : names)
    expected.push_back("fixedStep chrom=" + name + " start=1 step=1");
  EXPECT_EQ(declarations, expected);
}

}  // namespace
