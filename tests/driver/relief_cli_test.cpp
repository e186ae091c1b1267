// relief as its users run it: each row is a set of input files, a command
// line, and what must come out of it (exit status, both output streams, the
// files left behind).

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cli-case.h"
#include "compressed.h"
#include "signal-run.h"
#include "test-files.h"

namespace {

using namespace test_files;

// Path of the program under test, handed in by the build through the RELIEF_BIN macro. Runs use it
// as the first element of their argument list, or as $0 of a small shell script when limits or a
// pipe have to be set up first.
const std::string kRelief = RELIEF_BIN;

// Builds the standard output expected of a run without -q. `read` lists the paths in the order
// they are read, so a target that is the same file as the reference appears once. The default
// `built` ends in a blank while the text for the suffix array does not, so the caller passes that
// part whole, blanks included.
std::string messages(const std::vector<std::string>& read, int ref, int target,
                     const std::string& output, bool progress = true,
                     const std::string& built = "Dawg built.. ") {
  std::string out;
  for (const std::string& path : read) out += "Done reading the " + path + "\n";
  // The reference length comes first and the target length second, whatever the wording suggests:
  // an 8-base r.fa with the 5-base t.fa gives "8,5".
  out += "Target and source of size " + std::to_string(ref) + "," + std::to_string(target) +
         " respectively\n" + built + "\n";
  // The line belongs to position 0 of the target. Rows whose target starts with n, or holds no
  // bases at all, expect no such line and pass false.
  if (progress) out += "0 bases were processed ...\n";
  return out + "Saving ...\nSilhouett saved..." + output + "\n";
}

// The workhorse reference. ACGT stands at 0-4 and 4-8 and no word of five bases occurs twice, so
// against itself the silhouette is 4 at each of the 8 positions. The header's first word, r, is
// the name that appears in tracks and records.
const std::string kSelf = ">r desc\nACGTACGT\n";
// Against kSelf this gives 4 4 4 4 1: acgt occurs there twice, but tt does not occur, so the last
// t is covered by nothing longer than itself.
const std::string kShort = ">t\nacgtt\n";
// The copies lie at 2-26 and 29-53. The first stands between c and t, the second between t and g,
// so the match cannot grow at either end and the expected pair is exactly 24 long. Changing a
// flanking base would change the coordinates in the pair rows.
const std::string kDirect =
    ">chr1 two copies\naccc"
    "gtaatgcctttccctaacagagtttccgtaatgcctttccctaacagagg\n";
// The reverse complement of the word lies at 29-53. The c at 1 and the g at 53 complement each
// other, which widens the pair to 1-26 and 29-54; the a at 0 and the g at 54 do not, and neither
// do the two t at 26 and 28, so it stops at 25.
const std::string kInverted =
    ">chr1 two copies\naccc"
    "gtaatgcctttccctaacagagtatctctgttagggaaaggcattacgggg\n";
// Header lines compare character by character, so >chr10 sorts before >chr2 because '1' is less
// than '2'. Without a record option the 4-base second record is therefore the one used, which lets
// a row tell "smallest header" from "first in the file".
const std::string kTwoRecords = ">chr2\nacgtacgt\n>chr10\naaaa\n";
// Silhouette 3 3 3 4 4 4 4 2 2 against kSelf: acg at 0-2, acgt at 3-6 (twice
// in the reference, once followed by a), ac at 7-8.
const std::string kThreeHeights = ">t\nacgacgtac\n";
// Silhouette 4 4 4 4 1 1 4 4 4 4 against kSelf: x occurs nowhere in it.
const std::string kTwoRuns = ">t two\nacgtxxacgt\n";
// The two x at positions 4 and 5 get the floor value 1 and part the two runs of 4 by a gap of two
// bases. That is why a merge gap of 1 keeps two regions, 0-4 and 6-10, and a merge gap of 2 joins
// them into 0-10.
const std::string kTwoRunsSilhouette = "4\n4\n4\n4\n1\n1\n4\n4\n4\n4\n";

// `length` bases without long repeats, the same on every run.
std::string scrambled(int length) {
  // The state starts afresh in each call, so a shorter result is a prefix of a longer one:
  // scrambled(900) equals the first 900 bases of scrambled(3000). Several tests rely on this to
  // plant long repeats just by concatenating calls.
  std::string bases;
  unsigned state = 12345;
  // A linear congruential step in unsigned arithmetic, which wraps instead of overflowing. The top
  // two bits of a 32-bit state pick one of the four letters; they vary far better than the low
  // bits. From 12345 the first state is 3554416254, whose top two bits are 3, so the sequence
  // starts with t.
  for (int k = 0; k < length; ++k) bases += "acgt"[(state = state * 1103515245u + 12345u) >> 30];
  return bases;
}
// A 1100-base word twice: the silhouette is 1100 all along.
const std::string kLongRepeat = ">long\n" + scrambled(1100) + scrambled(1100) + "\n";

// Layout in 0-based, half-open positions: TTTT 0-4, the 20-base word 4-24, NN 24-26, GGGCCC 26-32,
// the word again 32-52, NN 52-54, AAAA 54-58. The expected regions and the pair in the row that
// uses it are read off these numbers.
const std::string kGappedRepeat =
    ">g\nTTTTACGTTGCAAGCTTACGGATCNNGGGCCCACGTTGCAAGCTTACGGATCNNAAAA\n";
// Spells out the silhouette of kGappedRepeat against itself, stretch by stretch. The parts add up
// to the 58 bases of the record: 4 + 20 + 2 + 6 + 20 + 2 + 4. An edit to the sequence has to be
// followed here.
std::string gappedRepeatSilhouette() {
  std::string lines;
  // TTTT holds TTT twice, hence 3 for its first two bases. Its last two bases also begin TTACG,
  // which occurs again inside the 20-base word (GCTTACGG), so they rise to 5.
  for (int v : {3, 3, 5, 5}) lines += std::to_string(v) + "\n";
  for (int k = 0; k < 20; ++k) lines += "20\n";
  // NN counts 1 per position, as no match runs through an N. In GGGCCC both GG and CC occur more
  // than once while GGG and CCC occur once, so the six bases stay at 2.
  for (int v : {1, 1, 2, 2, 2, 2, 2, 2}) lines += std::to_string(v) + "\n";
  for (int k = 0; k < 20; ++k) lines += "20\n";
  // After the second gap come the four A: AAA occurs twice in AAAA, at 54-57 and 55-58, and
  // together the two cover the whole stretch with 3.
  for (int v : {1, 1, 3, 3, 3, 3}) lines += std::to_string(v) + "\n";
  return lines;
}
// Built while the program starts. Objects with such initialization are set up in the order they
// stand in the source, so this string, like the other constants used in kCases, must stay above
// the table that copies it.
const std::string kGappedRepeatSilhouette = gappedRepeatSilhouette();

// Standard error for a command line that cannot be understood, which goes with exit status 2.
// Refusals to overwrite a file also end with 2 but carry no "Try" line, so their rows write the
// message out instead of calling this.
std::string usage(const std::string& message) {
  return "relief: " + message + "\nTry 'relief --help'\n";
}

// Expected notice when a file holds several records and none was chosen by name. One record is
// used, so the number left out is records - 1: for the two records of kTwoRecords it reads "holds
// 2 records" and "leaving out 1".
std::string leftOut(const std::string& path, const std::string& used, int records) {
  return "relief: " + path + " holds " + std::to_string(records) + " records; using " + used +
         ", the smallest header line, and leaving out " + std::to_string(records - 1) +
         " (choose one by name with --ref-record or --target-record)\n";
}

// First line of an expected bedGraph file. The track name is fixed to the target record t; the row
// whose target is r writes its line out in full. The description varies with the strands searched
// and with the minimum height.
std::string track(const std::string& description) {
  return "track type=bedGraph name=\"relief t\" description=\"" + description + "\"\n";
}

// Columns: test name, input files with contents, arguments, exit status, standard output, standard
// error, files to check afterwards; kAbsent there means the file must not exist. Status 1 stands
// for an input or output that cannot be used, status 2 for a command line that is refused. Rows
// with status 2 expect empty standard output, not even a "Done reading" line, because the refusal
// comes before any input is read. Several option rows list no input files at all: the options are
// judged before a missing file could matter.
const CliCase kCases[] = {
    {"SamePathIsReadOnce",
     {{"r.fa", kSelf}},
     {"r.fa", "r.fa", "out"},
     0,
     messages({"r.fa"}, 8, 8, "out"),
     "",
     {{"out", "4\n4\n4\n4\n4\n4\n4\n4\n"}}},
    {"WordEndingBeforeDelimiter",
     {{"r.fa", kSelf}, {"t.fa", kShort}},
     {"r.fa", "t.fa", "out"},
     0,
     messages({"r.fa", "t.fa"}, 8, 5, "out"),
     "",
     {{"out", "4\n4\n4\n4\n1\n"}}},
    {"NEndsTheMatchAndCountsTheWordBeforeIt",
     {{"r.fa", kSelf}, {"t.fa", ">t\nacgnntac\n"}},
     {"r.fa", "t.fa", "out"},
     0,
     messages({"r.fa", "t.fa"}, 8, 8, "out"),
     "",
     {{"out", "3\n3\n3\n1\n1\n1\n2\n2\n"}}},
    {"UpperCaseTargetAndN",
     {{"r.fa", kSelf}, {"t.fa", ">t\nACGNNTAC\n"}},
     {"r.fa", "t.fa", "out"},
     0,
     messages({"r.fa", "t.fa"}, 8, 8, "out"),
     "",
     {{"out", "3\n3\n3\n1\n1\n1\n2\n2\n"}}},
    // Two copies of a 20-base word, each followed by a gap, as an assembly
    // leaves an unresolved repeat: the silhouette, the regions and the pair
    // all see them.
    {"RepeatBeforeGapsIsFound",
     {{"g.fa", kGappedRepeat}},
     {"-q", "--min-height", "20", "--repeats", "r.bed", "--pairs", "p.bedpe", "g.fa", "g.fa",
      "out"},
     0,
     "",
     "",
     {{"out", kGappedRepeatSilhouette},
      {"r.bed", "g\t4\t24\trepeat_1_h20\t20\t.\ng\t32\t52\trepeat_2_h20\t20\t.\n"},
      {"p.bedpe", "g\t4\t24\tg\t32\t52\tpair_1\t20\t+\t+\n"}}},
    {"LeadingNPrintsNoFirstProgressAndStaysOne",
     {{"r.fa", kSelf}, {"t.fa", ">t\nnacgt\n"}},
     {"r.fa", "t.fa", "out"},
     0,
     messages({"r.fa", "t.fa"}, 8, 5, "out", false),
     "",
     {{"out", "1\n4\n4\n4\n4\n"}}},
    {"CharacterAbsentFromReferenceRestartsAtRoot",
     {{"r.fa", kSelf}, {"t.fa", ">t\nacgxacg\n"}},
     {"r.fa", "t.fa", "out"},
     0,
     messages({"r.fa", "t.fa"}, 8, 7, "out"),
     "",
     {{"out", "3\n3\n3\n1\n3\n3\n3\n"}}},
    {"EmptyTargetGivesEmptyFileAndAWarning",
     {{"r.fa", kSelf}, {"t.fa", ">t\n"}},
     {"r.fa", "t.fa", "out"},
     0,
     messages({"r.fa", "t.fa"}, 8, 0, "out", false),
     "relief: warning: t.fa holds no sequence\n",
     {{"out", ""}}},
    // No reference bases is an error; a target without them is warned of.
    {"EmptyReferenceFileIsAnError",
     {{"r.fa", ""}, {"t.fa", kShort}},
     {"r.fa", "t.fa", "out"},
     1,
     "Done reading the r.fa\n",
     "relief: the reference r.fa holds no sequence\n",
     {{"out", kAbsent}}},
    {"ReferenceOfHeadersOnlyIsAnError",
     {{"r.fa", ">a\n>b\n\n"}, {"t.fa", kShort}},
     {"r.fa", "t.fa", "out"},
     1,
     "Done reading the r.fa\n",
     "relief: the reference r.fa holds no sequence\n",
     {{"out", kAbsent}}},
    {"ReferenceRecordWithoutSequenceIsAnError",
     {{"r.fa", ">a\n>b\nACGT\n"}},
     {"r.fa", "r.fa", "out"},
     1,
     "Done reading the r.fa\n",
     "relief: the reference record a of r.fa holds no sequence\n",
     {{"out", kAbsent}}},
    // The end of a line is no sequence, '\r\n' as '\n'; a '\r' inside a line
    // is a character like any other.
    {"CarriageReturnsOfLineEndsAreNoSequence",
     {{"r.fa", ">r\r\nACGT\r\nACGT\r\n"}},
     {"r.fa", "r.fa", "out"},
     0,
     messages({"r.fa"}, 8, 8, "out"),
     "",
     {{"out", "4\n4\n4\n4\n4\n4\n4\n4\n"}}},
    {"CarriageReturnInsideALineIsACharacter",
     {{"r.fa", kSelf}, {"t.fa", ">t\r\nAC\rGT\r\n"}},
     {"r.fa", "t.fa", "out"},
     0,
     messages({"r.fa", "t.fa"}, 8, 5, "out"),
     "",
     {{"out", "2\n2\n1\n2\n2\n"}}},
    {"CommentLinesAreNoSequence",
     {{"r.fa", ";made by hand\n>r\nACGT\n; the second copy\nACGT\n"}},
     {"r.fa", "r.fa", "out"},
     0,
     messages({"r.fa"}, 8, 8, "out"),
     "",
     {{"out", "4\n4\n4\n4\n4\n4\n4\n4\n"}}},
    // '$' ends a record in the word graph: with --both-strands a word would
    // match across it (CAT$CAT gave 4 4 4 4 1 2 2).
    {"DelimiterInTheReferenceIsRefused",
     {{"d.fa", ">d\nCAT$CAT\n"}},
     {"--both-strands", "d.fa", "d.fa", "out"},
     1,
     "",
     "relief: cannot read FASTA file d.fa: record d holds '$' at position 4, which ends a record "
     "in the word graph\n",
     {{"out", kAbsent}}},
    {"DelimiterInTheTargetIsRefused",
     {{"r.fa", kSelf}, {"t.fa", ">t one\nAC\nG$T\n"}},
     {"r.fa", "t.fa", "out"},
     1,
     "Done reading the r.fa\n",
     "relief: cannot read FASTA file t.fa: record t holds '$' at position 4, which ends a record "
     "in the word graph\n",
     {{"out", kAbsent}}},

    // Compressed files are told by content, whatever their names.
    {"XzAndBzip2FilesAreRead",
     {{"r.fa.xz", test_files::xzCompressed(kSelf)}, {"t.fa", test_files::bzip2Compressed(kShort)}},
     {"r.fa.xz", "t.fa", "out"},
     0,
     messages({"r.fa.xz", "t.fa"}, 8, 5, "out"),
     "",
     {{"out", "4\n4\n4\n4\n1\n"}}},
    {"GzipInGzipIsRefused",
     {{"r.fa.gz", gzipped(gzipped(kSelf))}},
     {"r.fa.gz", "r.fa.gz", "out"},
     1,
     "",
     "relief: cannot read FASTA file r.fa.gz: its gzip content is itself gzip-compressed\n",
     {{"out", kAbsent}}},
    {"XzInGzipIsRefused",
     {{"r.fa", kSelf}, {"t.fa.xz.gz", gzipped(test_files::xzCompressed(kShort))}},
     {"r.fa", "t.fa.xz.gz", "out"},
     1,
     "Done reading the r.fa\n",
     "relief: cannot read FASTA file t.fa.xz.gz: its gzip content is itself xz-compressed\n",
     {{"out", kAbsent}}},

    // The target is the reference when it is the same file, by whatever path.
    {"SameFileByAnotherPathIsReadOnce",
     {{"r.fa", kSelf}},
     {"r.fa", "./r.fa", "out"},
     0,
     messages({"r.fa"}, 8, 8, "out"),
     "",
     {{"out", "4\n4\n4\n4\n4\n4\n4\n4\n"}}},
    {"WarningsOfTheReferenceFileAreGivenOnce",
     {{"p.fa", ">sp|P69905|HBA_HUMAN\nMVLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHF\n"}},
     {"-q", "p.fa", "./p.fa", "/dev/null"},
     0,
     "",
     "relief: warning: p.fa looks like protein: 34% of its letters are a, c, g, t, u or n\n",
     {}},
    {"SmallestHeaderLineIsUsedAndTheOthersAreCounted",
     {{"r.fa", kTwoRecords}},
     {"r.fa", "r.fa", "out"},
     0,
     messages({"r.fa"}, 4, 4, "out"),
     leftOut("r.fa", "chr10", 2),
     {{"out", "3\n3\n3\n3\n"}}},
    {"RecordsOfEveryQualifyingWord",
     {{"r.fa", ">run\naaaa\n"}},
     {"--records", "rec.tsv", "r.fa", "r.fa", "out"},
     0,
     messages({"r.fa"}, 4, 4, "out"),
     "",
     {{"out", "3\n3\n3\n3\n"},
      {"rec.tsv",
       "run\t0\t1\t1\t4\n"
       "run\t0\t2\t2\t3\nrun\t1\t2\t1\t4\n"
       "run\t0\t3\t3\t2\nrun\t1\t3\t2\t3\nrun\t2\t3\t1\t4\n"
       "run\t1\t4\t3\t2\nrun\t2\t4\t2\t3\nrun\t3\t4\t1\t4\n"}}},
    {"RecordsNameTheTargetSequence",
     {{"r.fa", kSelf}},
     {"r.fa", "r.fa", "out", "--records", "rec.tsv"},
     0,
     messages({"r.fa"}, 8, 8, "out"),
     "",
     {{"rec.tsv", "r\t0\t4\t4\t2\nr\t4\t8\t4\t2\n"}}},
    {"ExistingOutputIsReplaced",
     {{"r.fa", kSelf}, {"out", "old\n"}},
     {"r.fa", "r.fa", "out"},
     0,
     messages({"r.fa"}, 8, 8, "out"),
     "",
     {{"out", "4\n4\n4\n4\n4\n4\n4\n4\n"}}},
    {"MissingReference",
     {{"out", "old\n"}},
     {"no.fa", "no.fa", "out"},
     1,
     "",
     "relief: cannot read FASTA file no.fa: No such file or directory\n",
     {{"out", "old\n"}}},
    {"MissingTarget",
     {{"r.fa", kSelf}, {"out", "old\n"}},
     {"r.fa", "no.fa", "out"},
     1,
     "Done reading the r.fa\n",
     "relief: cannot read FASTA file no.fa: No such file or directory\n",
     {{"out", "old\n"}}},
    {"DirectoryAsReference",
     {},
     {".", "r.fa", "out"},
     1,
     "",
     "relief: cannot read FASTA file .: Is a directory\n",
     {{"out", kAbsent}}},
    // Outputs are created before any input is read, so these fail at once.
    {"OutputInMissingFolder",
     {{"r.fa", kSelf}},
     {"r.fa", "r.fa", "no/out"},
     1,
     "",
     "relief: cannot write no/out: No such file or directory\n",
     {{"no", kAbsent}}},
    {"RecordsInMissingFolder",
     {{"r.fa", kSelf}},
     {"--records", "no/rec", "r.fa", "r.fa", "out"},
     1,
     "",
     "relief: cannot write no/rec: No such file or directory\n",
     {{"out", kAbsent}}},
    {"OutputIsAFolder",
     {{"r.fa", kSelf}},
     {"r.fa", "r.fa", "."},
     1,
     "",
     "relief: cannot write .: Is a directory\n",
     {}},
    {"MissingReferenceLeavesNoNewOutputs",
     {},
     {"--records", "rec", "no.fa", "no.fa", "out"},
     1,
     "",
     "relief: cannot read FASTA file no.fa: No such file or directory\n",
     {{"out", kAbsent}, {"rec", kAbsent}}},
    // No output may replace an input or another output.
    {"OutputIsTheReference",
     {{"r.fa", kSelf}},
     {"r.fa", "r.fa", "r.fa"},
     2,
     "",
     "relief: the output r.fa would overwrite the reference r.fa\n",
     {{"r.fa", kSelf}}},
    {"OutputIsTheTargetByAnotherName",
     {{"r.fa", kSelf}, {"t.fa", kShort}},
     {"r.fa", "t.fa", "./t.fa"},
     2,
     "",
     "relief: the output ./t.fa would overwrite the target t.fa\n",
     {{"t.fa", kShort}}},
    {"RecordsIsAnInput",
     {{"r.fa", kSelf}, {"t.fa", kShort}},
     {"--records", "t.fa", "r.fa", "t.fa", "out"},
     2,
     "",
     "relief: the records file t.fa would overwrite the target t.fa\n",
     {{"t.fa", kShort}, {"out", kAbsent}}},
    {"RecordsAndOutputAreOneNewFile",
     {{"r.fa", kSelf}},
     {"--records", "out", "r.fa", "r.fa", "./out"},
     2,
     "",
     "relief: the output ./out and the records file out are the same file\n",
     {{"out", kAbsent}}},
    {"RecordsAndOutputAreOneExistingFile",
     {{"r.fa", kSelf}, {"out", "old\n"}},
     {"--records", "out", "r.fa", "r.fa", "out"},
     2,
     "",
     "relief: the output out and the records file out are the same file\n",
     {{"out", "old\n"}}},
    // An existing output that holds sequence data is most likely an input
    // that a shell glob put in its place.
    {"GlobDoesNotOverwriteAGenome",
     {{"a.fa", kSelf}, {"b.fa", kShort}, {"c.fa", kShort}},
     {"a.fa", "a.fa", "b.fa", "c.fa"},
     2,
     "",
     "relief: ignoring extra argument c.fa\nrelief: the output b.fa looks like FASTA (it "
     "starts with '>'); not overwriting sequence data\n",
     {{"b.fa", kShort}}},
    {"RecordsDoNotOverwriteFastq",
     {{"r.fa", kSelf}, {"reads.fq", "@r\nACGT\n+\nIIII\n"}},
     {"--records", "reads.fq", "r.fa", "r.fa", "out"},
     2,
     "",
     "relief: the records file reads.fq looks like FASTQ (it starts with '@'); not overwriting "
     "sequence data\n",
     {{"reads.fq", "@r\nACGT\n+\nIIII\n"}, {"out", kAbsent}}},
    {"RepeatsDoNotOverwriteGzip",
     {{"r.fa", kSelf}, {"g.gz", std::string("\x1f\x8b\x08\0", 4)}},
     {"--repeats", "g.gz", "r.fa", "r.fa", "out"},
     2,
     "",
     "relief: the repeats file g.gz looks like gzip-compressed data (it starts with the gzip "
     "magic bytes); not overwriting sequence data\n",
     {{"g.gz", std::string("\x1f\x8b\x08\0", 4)}, {"out", kAbsent}}},
    {"OutputDoesNotOverwriteCompressedFasta",
     {{"r.fa", kSelf}, {"t.fa.gz", gzipped(kShort)}},
     {"r.fa", "r.fa", "t.fa.gz"},
     2,
     "",
     "relief: the output t.fa.gz looks like gzip-compressed data (it starts with the gzip magic "
     "bytes); not overwriting sequence data\n",
     {{"t.fa.gz", gzipped(kShort)}}},
    {"BedGraphDoesNotOverwriteGenBank",
     {{"r.fa", kSelf}, {"x.gb", "LOCUS       X1\n"}},
     {"--bedgraph", "x.gb", "r.fa", "r.fa", "out"},
     2,
     "",
     "relief: the bedGraph file x.gb looks like GenBank (it starts with 'LOCUS'); not "
     "overwriting sequence data\n",
     {{"x.gb", "LOCUS       X1\n"}, {"out", kAbsent}}},
    {"PlotDoesNotOverwriteEmbl",
     {{"r.fa", kSelf}, {"x.embl", "ID   X1;\n"}, {"out", "old\n"}},
     {"--plot", "x.embl", "r.fa", "r.fa", "out"},
     2,
     "",
     "relief: the plot x.embl looks like EMBL (it starts with 'ID   '); not overwriting "
     "sequence data\n",
     {{"x.embl", "ID   X1;\n"}, {"out", "old\n"}}},
    {"EmptyOutputIsReplaced",
     {{"r.fa", kSelf}, {"out", ""}},
     {"-q", "r.fa", "r.fa", "out"},
     0,
     "",
     "",
     {{"out", "4\n4\n4\n4\n4\n4\n4\n4\n"}}},
    {"ExtraArgumentsAreIgnoredWithAWarning",
     {{"r.fa", kSelf}},
     {"r.fa", "r.fa", "out", "out.sil", "more"},
     0,
     messages({"r.fa"}, 8, 8, "out"),
     "relief: ignoring extra argument out.sil\nrelief: ignoring extra argument more\n",
     {{"out", "4\n4\n4\n4\n4\n4\n4\n4\n"}, {"out.sil", kAbsent}}},
    // The suffix array gives the same files and says what it built.
    {"SuffixArraySaysWhatItBuilt",
     {{"r.fa", kSelf}, {"t.fa", kShort}},
     {"--index", "suffix-array", "r.fa", "t.fa", "out"},
     0,
     messages({"r.fa", "t.fa"}, 8, 5, "out", true, "Suffix array built.."),
     "",
     {{"out", "4\n4\n4\n4\n1\n"}}},
    {"GraphAskedForByName",
     {{"r.fa", kSelf}},
     {"--index=graph", "r.fa", "r.fa", "out"},
     0,
     messages({"r.fa"}, 8, 8, "out"),
     "",
     {{"out", "4\n4\n4\n4\n4\n4\n4\n4\n"}}},
    {"IndexOfNoKind",
     {{"r.fa", kSelf}},
     {"--index", "tree", "r.fa", "r.fa", "out"},
     2,
     "",
     usage("--index takes graph or suffix-array, not 'tree'"),
     {{"out", kAbsent}}},
    {"RecordsNeedTheGraph",
     {{"r.fa", kSelf}},
     {"--index", "suffix-array", "--records", "rec", "r.fa", "r.fa", "out"},
     2,
     "",
     usage("--records lists the words the word graph finds and needs --index graph"),
     {{"out", kAbsent}, {"rec", kAbsent}}},
    {"TooFewArguments", {}, {"r.fa", "t.fa"}, 2, "", usage("missing OUTPUT"), {}},
    {"NoArguments", {}, {}, 2, "", usage("missing REFERENCE, TARGET and OUTPUT"), {}},
    {"RecordsWithoutFile",
     {},
     {"r.fa", "t.fa", "out", "--records"},
     2,
     "",
     usage("--records needs a value"),
     {}},
    {"EmptyFileName",
     {},
     {"r.fa", "t.fa", "out", "--plot="},
     2,
     "",
     usage("--plot needs a value"),
     {}},
    {"UnknownOption",
     {},
     {"--fast", "r.fa", "t.fa", "out"},
     2,
     "",
     usage("unknown option --fast"),
     {}},
    // A misspelled option is answered with the nearest name, when one is close.
    {"MissingLetterGetsAHint",
     {},
     {"--both-strand", "r.fa", "t.fa", "out"},
     2,
     "",
     usage("unknown option --both-strand; did you mean --both-strands?"),
     {}},
    {"SwappedLettersGetAHint",
     {},
     {"r.fa", "t.fa", "out", "--min-hieght=5"},
     2,
     "",
     usage("unknown option --min-hieght=5; did you mean --min-height?"),
     {}},
    {"TwoEditsGetAHint",
     {},
     {"--mn-heigt", "3", "r.fa", "t.fa", "out"},
     2,
     "",
     usage("unknown option --mn-heigt; did you mean --min-height?"),
     {}},
    {"UnknownShortOption",
     {},
     {"r.fa", "-x", "t.fa", "out"},
     2,
     "",
     usage("unknown option -x"),
     {}},
    {"OptionGivenTwice",
     {},
     {"--records", "a", "--records=b", "r.fa", "t.fa", "out"},
     2,
     "",
     usage("--records is given more than once"),
     {}},
    {"MinHeightZero",
     {},
     {"--min-height", "0", "r", "t", "o"},
     2,
     "",
     usage("--min-height needs a whole number of at least 1, not '0'"),
     {}},
    {"MinHeightNotANumber",
     {},
     {"--min-height=2x", "r", "t", "o"},
     2,
     "",
     usage("--min-height needs a whole number of at least 1, not '2x'"),
     {}},
    {"MinHeightTooLarge",
     {},
     {"--min-height=99999999999", "r", "t", "o"},
     2,
     "",
     usage("--min-height needs a whole number of at most 2147483647, not '99999999999'"),
     {}},
    {"MergeGapNegative",
     {},
     {"--merge-gap=-1", "r", "t", "o"},
     2,
     "",
     usage("--merge-gap needs a whole number of at least 0, not '-1'"),
     {}},
    {"StandardOutputNeedsQuiet",
     {{"r.fa", kSelf}},
     {"r.fa", "r.fa", "-"},
     2,
     "",
     usage("OUTPUT - (standard output) needs --quiet, or progress lines mix with it"),
     {}},
    {"Help",
     {},
     {"r.fa", "--help"},
     0,
     "usage: relief [options] REFERENCE TARGET OUTPUT\n...",
     "",
     {}},
    {"Version", {}, {"--version"}, 0, "relief 1.0.0\n", "", {}},

    // Options stand anywhere, as --opt VALUE or --opt=VALUE.
    {"RecordsOfAtLeastMinHeight",
     {{"r.fa", ">run\naaaa\n"}},
     {"r.fa", "--min-height=2", "r.fa", "--records", "rec.tsv", "out"},
     0,
     messages({"r.fa"}, 4, 4, "out"),
     "",
     {{"out", "3\n3\n3\n3\n"},
      {"rec.tsv",
       "run\t0\t2\t2\t3\n"
       "run\t0\t3\t3\t2\nrun\t1\t3\t2\t3\n"
       "run\t1\t4\t3\t2\nrun\t2\t4\t2\t3\n"}}},
    {"RepeatsAndBedGraphOfEveryHeight",
     {{"r.fa", kSelf}, {"t.fa", kThreeHeights}},
     {"--repeats", "rep.bed", "--bedgraph", "sil.bedgraph", "r.fa", "t.fa", "out"},
     0,
     messages({"r.fa", "t.fa"}, 8, 9, "out"),
     "",
     {{"out", "3\n3\n3\n4\n4\n4\n4\n2\n2\n"},
      {"rep.bed", "t\t0\t9\trepeat_1_h4\t4\t.\n"},
      {"sil.bedgraph",
       track("repeat silhouette of t against r") + "t\t0\t3\t3\nt\t3\t7\t4\nt\t7\t9\t2\n"}}},
    {"RepeatsAndBedGraphAboveMinHeight",
     {{"r.fa", kSelf}, {"t.fa", kThreeHeights}},
     {"--min-height", "3", "--repeats=rep.bed", "--bedgraph=sil.bedgraph", "r.fa", "t.fa", "out"},
     0,
     messages({"r.fa", "t.fa"}, 8, 9, "out"),
     "",
     {{"rep.bed", "t\t0\t7\trepeat_1_h4\t4\t.\n"},
      {"sil.bedgraph", track("repeat silhouette of t against r, below 3 as 0") +
                           "t\t0\t3\t3\nt\t3\t7\t4\nt\t7\t9\t0\n"}}},
    {"RepeatsFartherApartThanTheMergeGap",
     {{"r.fa", kSelf}, {"t.fa", kTwoRuns}},
     {"--min-height", "2", "--merge-gap", "1", "--repeats", "rep.bed", "r.fa", "t.fa", "out"},
     0,
     messages({"r.fa", "t.fa"}, 8, 10, "out"),
     "",
     {{"out", kTwoRunsSilhouette},
      {"rep.bed", "t\t0\t4\trepeat_1_h4\t4\t.\nt\t6\t10\trepeat_2_h4\t4\t.\n"}}},
    {"RepeatsWithinTheMergeGapAreJoined",
     {{"r.fa", kSelf}, {"t.fa", kTwoRuns}},
     {"--min-height", "2", "--merge-gap", "2", "--repeats", "rep.bed", "r.fa", "t.fa", "out"},
     0,
     messages({"r.fa", "t.fa"}, 8, 10, "out"),
     "",
     {{"rep.bed", "t\t0\t10\trepeat_1_h4\t4\t.\n"}}},
    {"RepeatScoresStopAtAThousandAndTheNameKeepsTheHeight",
     {{"r.fa", kLongRepeat}},
     {"-q", "--min-height", "1000", "--repeats", "rep.bed", "r.fa", "r.fa", "out"},
     0,
     "",
     "",
     {{"rep.bed", "long\t0\t2200\trepeat_1_h1100\t1000\t.\n"}}},
    {"QuietRunPrintsNothing",
     {{"r.fa", kSelf}},
     {"-q", "r.fa", "r.fa", "out"},
     0,
     "",
     "",
     {{"out", "4\n4\n4\n4\n4\n4\n4\n4\n"}}},
    {"QuietRunWritesTheSilhouetteToStandardOutput",
     {{"r.fa", kSelf}},
     {"r.fa", "r.fa", "-", "--quiet", "--repeats", "rep.bed"},
     0,
     "4\n4\n4\n4\n4\n4\n4\n4\n",
     "",
     {{"-", kAbsent}, {"rep.bed", "r\t0\t8\trepeat_1_h4\t4\t.\n"}}},
    // `-` is standard output for any one output of a quiet run.
    {"QuietRunWritesTheRecordsToStandardOutput",
     {{"r.fa", kSelf}},
     {"-q", "--records", "-", "r.fa", "r.fa", "out"},
     0,
     "r\t0\t4\t4\t2\nr\t4\t8\t4\t2\n",
     "",
     {{"-", kAbsent}, {"out", "4\n4\n4\n4\n4\n4\n4\n4\n"}}},
    {"QuietRunWritesTheRepeatsToStandardOutput",
     {{"r.fa", kSelf}},
     {"-q", "--repeats", "-", "r.fa", "r.fa", "out"},
     0,
     "r\t0\t8\trepeat_1_h4\t4\t.\n",
     "",
     {{"-", kAbsent}, {"out", "4\n4\n4\n4\n4\n4\n4\n4\n"}}},
    {"QuietRunWritesTheBedGraphToStandardOutput",
     {{"r.fa", kSelf}},
     {"-q", "--bedgraph=-", "r.fa", "r.fa", "out"},
     0,
     "track type=bedGraph name=\"relief r\" description=\"repeat silhouette of r against "
     "itself\"\nr\t0\t8\t4\n",
     "",
     {{"-", kAbsent}}},
    {"QuietRunWritesThePlotToStandardOutput",
     {{"r.fa", kSelf}},
     {"-q", "--plot", "-", "r.fa", "r.fa", "out"},
     0,
     "<?xml...",
     "",
     {{"-", kAbsent}}},
    {"QuietRunWritesTheSummaryToStandardOutput",
     {{"r.fa", kSelf}},
     {"-q", "--summary", "-", "--min-height=5", "r.fa", "r.fa", "out"},
     0,
     "reference\ttarget\ttarget_length\tregions\tcovered_bases\thighest\thighest_record\t"
     "highest_position\nr\tr\t8\t0\t0\t4\tr\t0\n",
     "",
     {{"-", kAbsent}, {"out", "4\n4\n4\n4\n4\n4\n4\n4\n"}}},
    {"StandardOutputForATrackNeedsQuiet",
     {{"r.fa", kSelf}},
     {"--repeats", "-", "r.fa", "r.fa", "out"},
     2,
     "",
     usage("--repeats - (standard output) needs --quiet, or progress lines mix with it"),
     {{"out", kAbsent}, {"-", kAbsent}}},
    {"OnlyOneOutputMayBeStandardOutput",
     {{"r.fa", kSelf}},
     {"-q", "--records", "-", "--plot", "-", "r.fa", "r.fa", "out"},
     2,
     "",
     usage("--records and --plot cannot both be - (standard output)"),
     {{"out", kAbsent}, {"-", kAbsent}}},
    {"OutputAndATrackCannotBothBeStandardOutput",
     {{"r.fa", kSelf}},
     {"-q", "--bedgraph", "-", "r.fa", "r.fa", "-"},
     2,
     "",
     usage("OUTPUT and --bedgraph cannot both be - (standard output)"),
     {{"-", kAbsent}}},

    // cgttt repeats only on the other strand of aaacg.
    {"EveryOptionTogether",
     {{"r.fa", ">r\naaacg\n"}, {"t.fa", ">t\ncgttt\n"}},
     {"--both-strands", "-q", "--min-height=2", "--records", "rec.tsv", "--repeats", "rep.bed",
      "--bedgraph", "sil.bedgraph", "--plot", "p.svg", "r.fa", "t.fa", "-"},
     0,
     "2\n2\n2\n2\n2\n",
     "",
     {{"rec.tsv", "t\t0\t2\t2\t2\nt\t2\t4\t2\t2\nt\t3\t5\t2\t2\n"},
      {"rep.bed", "t\t0\t5\trepeat_1_h2\t2\t.\n"},
      {"sil.bedgraph",
       track("repeat silhouette of t against r (both strands), below 2 as 0") + "t\t0\t5\t2\n"}}},
    {"OtherStrandIsNotSeenWithoutBothStrands",
     {{"r.fa", ">r\naaacg\n"}, {"t.fa", ">t\ncgttt\n"}},
     {"-q", "r.fa", "t.fa", "-"},
     0,
     "1\n1\n1\n1\n1\n",
     "",
     {}},

    // Sequence files of other formats are refused, by what they start with.
    {"FastqIsRefused",
     {{"r.fq", "@read1\nACGT\n+\nIIII\n"}},
     {"r.fq", "r.fq", "out"},
     1,
     "",
     "relief: cannot read FASTA file r.fq: it looks like FASTQ (it starts with '@')\n",
     {{"out", kAbsent}}},
    {"GenBankTargetIsRefused",
     {{"r.fa", kSelf}, {"t.gb", "LOCUS       X1    8 bp    DNA\nORIGIN\n        1 acgtacgt\n//\n"}},
     {"r.fa", "t.gb", "out"},
     1,
     "Done reading the r.fa\n",
     "relief: cannot read FASTA file t.gb: it looks like GenBank (it starts with 'LOCUS')\n",
     {{"out", kAbsent}}},
    {"EmblIsRefused",
     {{"r.embl", "ID   X1; SV 1; linear; DNA; STD; PLN; 8 BP.\nSQ   Sequence 8 BP;\n"}},
     {"r.embl", "r.embl", "out"},
     1,
     "",
     "relief: cannot read FASTA file r.embl: it looks like EMBL (it starts with 'ID   ')\n",
     {{"out", kAbsent}}},
    {"LinesBeforeTheFirstHeaderAreStillSequence",
     {{"r.fa", "ID\n>r\nACGT\n"}},
     {"-q", "r.fa", "r.fa", "-"},
     0,
     "1\n1\n1\n1\n1\n1\n",
     "",
     {}},
    {"ProteinIsWarnedOf",
     {{"p.fa", ">sp|P69905|HBA_HUMAN\nMVLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHF\n"}},
     {"-q", "p.fa", "p.fa", "/dev/null"},
     0,
     "",
     "relief: warning: p.fa looks like protein: 34% of its letters are a, c, g, t, u or n\n",
     {}},
    {"AmbiguityCodesAreNoProtein",
     {{"r.fa", ">r\nACGTNNNNRYACGTUU\n"}},
     {"-q", "r.fa", "r.fa", "/dev/null"},
     0,
     "",
     "",
     {}},
    // Where the other copies lie, as BEDPE. W = ccgtaatgcctttccctaacagag
    // stands twice in kDirect; in kInverted it stands beside its reverse
    // complement, and with a c before and a g after it the inverted pair
    // grows to 25.
    {"PairsOfOneGenome",
     {{"r.fa", kDirect}},
     {"-q", "--min-height", "20", "--pairs", "p.bedpe", "r.fa", "r.fa", "out"},
     0,
     "",
     "",
     {{"p.bedpe", "chr1\t2\t26\tchr1\t29\t53\tpair_1\t24\t+\t+\n"}}},
    {"InvertedPairsNeedBothStrands",
     {{"r.fa", kInverted}},
     {"-q", "--min-height", "20", "--pairs", "p.bedpe", "r.fa", "r.fa", "out"},
     0,
     "",
     "",
     {{"p.bedpe", ""}}},
    {"InvertedPairOfOneGenome",
     {{"r.fa", kInverted}},
     {"-q", "--both-strands", "--min-height", "20", "--pairs", "p.bedpe", "r.fa", "r.fa", "out"},
     0,
     "",
     "",
     {{"p.bedpe", "chr1\t1\t26\tchr1\t29\t54\tpair_1\t25\t+\t-\n"}}},
    {"MatchesOfTwoGenomesNameBoth",
     {{"r.fa", kInverted}, {"t.fa", ">tgt\ncccccgtaatgcctttccctaacaga\n"}},
     {"-q", "--both-strands", "--min-height=20", "--pairs=p.bedpe", "r.fa", "t.fa", "out"},
     0,
     "",
     "",
     {{"p.bedpe",
       "tgt\t1\t26\tchr1\t30\t55\tpair_1\t25\t+\t-\n"
       "tgt\t2\t26\tchr1\t1\t25\tpair_2\t24\t+\t+\n"}}},
    {"PairsNeedMinHeightOfTwenty",
     {{"r.fa", kDirect}},
     {"--pairs", "p.bedpe", "--min-height", "19", "r.fa", "r.fa", "out"},
     2,
     "",
     usage("--pairs needs --min-height 20 or more (below it the pairs run into millions), not 19"),
     {{"p.bedpe", kAbsent}, {"out", kAbsent}}},
    {"PairsWithoutMinHeight",
     {},
     {"--pairs", "p.bedpe", "r.fa", "r.fa", "out"},
     2,
     "",
     usage("--pairs needs --min-height 20 or more (below it the pairs run into millions), not 1"),
     {}},
    {"DotPlotNeedsMinHeightOfTwenty",
     {},
     {"--dotplot", "d.svg", "r.fa", "r.fa", "out"},
     2,
     "",
     usage("--dotplot needs --min-height 20 or more (below it the pairs run into millions), not 1"),
     {}},
    {"PairsFileIsTheReference",
     {{"r.fa", kDirect}},
     {"--min-height", "20", "--pairs", "r.fa", "r.fa", "r.fa", "out"},
     2,
     "",
     "relief: the pairs file r.fa would overwrite the reference r.fa\n",
     {{"r.fa", kDirect}, {"out", kAbsent}}},
    {"BigWigAndPairsAreOneFile",
     {{"r.fa", kDirect}},
     {"--min-height", "20", "--pairs", "x", "--bigwig", "./x", "r.fa", "r.fa", "out"},
     2,
     "",
     "relief: the pairs file x and the bigWig file ./x are the same file\n",
     {{"x", kAbsent}}},
    {"BigWigInMissingFolder",
     {{"r.fa", kDirect}},
     {"--bigwig", "no/s.bw", "r.fa", "r.fa", "out"},
     1,
     "",
     "relief: cannot write no/s.bw: No such file or directory\n",
     {{"out", kAbsent}}},
    {"BigWigNeedsARegularFile",
     {{"r.fa", kDirect}},
     {"--bigwig", "/dev/null", "r.fa", "r.fa", "out"},
     1,
     "",
     "relief: cannot write /dev/null: a bigWig file needs a regular file to seek in\n",
     {{"out", kAbsent}}},
    {"BigWigIsNotCompressedAgain",
     {{"r.fa", kDirect}},
     {"--bigwig", "s.bw.gz", "r.fa", "r.fa", "out"},
     1,
     "",
     "relief: cannot write s.bw.gz: a bigWig file is compressed inside already, and readers take "
     "it only as it is; name it without .gz\n",
     {{"out", kAbsent}, {"s.bw.gz", kAbsent}}},

    // Record choice by the first word of the header.
    {"RecordsChosenByName",
     {{"r.fa", kTwoRecords}},
     {"--ref-record", "chr2", "--target-record=chr2", "r.fa", "r.fa", "out"},
     0,
     messages({"r.fa"}, 8, 8, "out"),
     "",
     {{"out", "4\n4\n4\n4\n4\n4\n4\n4\n"}}},
    {"TwoRecordsOfOneFile",
     {{"r.fa", kTwoRecords}},
     {"--ref-record", "chr2", "--target-record=chr10", "r.fa", "r.fa", "out"},
     0,
     messages({"r.fa"}, 8, 4, "out"),
     "",
     {{"out", "1\n1\n1\n1\n"}}},
    {"TargetRecordByName",
     {{"r.fa", kSelf}, {"t.fa", kTwoRecords}},
     {"--target-record", "chr2", "r.fa", "t.fa", "out"},
     0,
     messages({"r.fa", "t.fa"}, 8, 8, "out"),
     "",
     {{"out", "4\n4\n4\n4\n4\n4\n4\n4\n"}}},
    {"UnknownRecordNameListsTheNames",
     {{"r.fa", kTwoRecords}},
     {"--ref-record", "chrX", "r.fa", "r.fa", "out"},
     1,
     "Done reading the r.fa\n",
     "relief: no record named chrX in r.fa; it holds chr10, chr2\n",
     {{"out", kAbsent}}},
    // The last record of a repeated header line is used, with one warning
    // for the file.
    {"RepeatedHeaderLinesAreWarnedOfOnce",
     {{"r.fa", ">a\nAA\n>b x\nCC\n>a\nGG\n>a\nTTTT\n>b x\nAC\n"}},
     {"-q", "--ref-record", "a", "--target-record", "b", "r.fa", "r.fa", "-"},
     0,
     "1\n1\n",
     "relief: warning: r.fa repeats header lines; only the last record under each is used: "
     "'>a' 3 times, '>b x' 2 times\n",
     {}},
    {"RepeatedHeaderLinesAreWarnedOfInEachFile",
     {{"r.fa", ">a\nAA\n>a\nACGTACGT\n"}, {"t.fa", ">t\nA\n>t\nACGTT\n"}},
     {"-q", "r.fa", "t.fa", "-"},
     0,
     "4\n4\n4\n4\n1\n",
     "relief: warning: r.fa repeats header lines; only the last record under each is used: "
     "'>a' 2 times\n"
     "relief: warning: t.fa repeats header lines; only the last record under each is used: "
     "'>t' 2 times\n",
     {}},
    {"NameOfSeveralRecordsListsTheirHeaders",
     {{"r.fa", ">a b\nACGT\n>c\nAA\n>a\nAC\n"}},
     {"--ref-record", "a", "r.fa", "r.fa", "out"},
     1,
     "Done reading the r.fa\n",
     "relief: the name a matches 2 records of r.fa: '>a', '>a b'\n",
     {{"out", kAbsent}}},
    {"NamesPresentAreListedOnce",
     {{"r.fa", ">a b\nACGT\n>c\nAA\n>a\nAC\n"}},
     {"--ref-record", "x", "r.fa", "r.fa", "out"},
     1,
     "Done reading the r.fa\n",
     "relief: no record named x in r.fa; it holds a (2 records), c\n",
     {{"out", kAbsent}}},

    // New outputs are guarded like the silhouette.
    {"PlotIsTheTarget",
     {{"r.fa", kSelf}, {"t.fa", kShort}},
     {"--plot", "t.fa", "r.fa", "t.fa", "out"},
     2,
     "",
     "relief: the plot t.fa would overwrite the target t.fa\n",
     {{"t.fa", kShort}, {"out", kAbsent}}},
    {"BedGraphAndRepeatsAreOneFile",
     {{"r.fa", kSelf}},
     {"--repeats", "x", "--bedgraph", "./x", "r.fa", "r.fa", "out"},
     2,
     "",
     "relief: the repeats file x and the bedGraph file ./x are the same file\n",
     {{"x", kAbsent}, {"out", kAbsent}}},
    {"RepeatsInMissingFolder",
     {{"r.fa", kSelf}},
     {"--repeats", "no/rep.bed", "--plot", "p.svg", "r.fa", "r.fa", "out"},
     1,
     "",
     "relief: cannot write no/rep.bed: No such file or directory\n",
     {{"out", kAbsent}, {"p.svg", kAbsent}}},
};

// GoogleTest needs a class of its own for a parameterized suite; the value of GetParam() is one
// row of kCases. There is no shared set-up, so rows do not depend on each other or on their order.
class ReliefCli : public testing::TestWithParam<CliCase> {};

// One body serves the whole table, so a new behaviour that fits the columns needs just a row. The
// tests further down exist because they need links, limits, signals, pipes or several runs, which
// a row cannot express.
TEST_P(ReliefCli, Run) { runCliCase(kRelief, GetParam()); }

// The row's name becomes part of the test name, so it must be unique in the table and consist of
// letters, digits and underscores; GoogleTest rejects anything else when it registers the suite.
INSTANTIATE_TEST_SUITE_P(Cases, ReliefCli, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The names link and r.fa differ, so comparing paths as text would miss the clash. The output has
// to be followed to the file it leads to before it is compared with the inputs.
TEST(ReliefOutput, LinkToAnInputIsRefused) {
  ScratchDir dir;
  writeFile(dir / "r.fa", kSelf);
  // The link stores the bare text r.fa, which the system resolves against the folder of the link,
  // not against the working directory of the test program.
  fs::create_symlink("r.fa", dir / "link");
  // The run works inside the scratch folder. Arguments can then be plain names, and the messages
  // repeat those names without a path that changes from run to run.
  const RunResult r = run({kRelief, "r.fa", "r.fa", "link"}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "relief: the output link would overwrite the reference r.fa\n");
  // The refusal must come before the output is opened for writing, or the reference would already
  // be cut to nothing when the message appears.
  EXPECT_EQ(slurp(dir / "r.fa"), kSelf);
}

// A loop of links leads to no file: whichever output it stands for, the run
// fails before reading anything and the links stay as they are.
TEST(ReliefOutput, LinkLoopIsAnErrorAndStays) {
  // Each command puts the looping name in the place of a different output. Their first arguments
  // all differ, so args[0] is enough to tell in a failure message which command it was.
  const std::vector<std::vector<std::string>> commands{
      {"r.fa", "r.fa", "loopa"},
      {"--records", "loopa", "r.fa", "r.fa", "out"},
      {"--repeats", "loopa", "r.fa", "r.fa", "out"},
      {"--bedgraph", "loopa", "r.fa", "r.fa", "out"},
      {"--plot", "loopa", "r.fa", "r.fa", "out"},
  };
  for (const auto& args : commands) {
    // A fresh folder for each command, so that a file left by one run cannot upset the entry count
    // of the next.
    ScratchDir dir;
    writeFile(dir / "r.fa", kSelf);
    // loopa points to loopb and loopb back to loopa. Following either never reaches a file, and
    // the system gives up with the error quoted below.
    fs::create_symlink("loopb", dir / "loopa");
    fs::create_symlink("loopa", dir / "loopb");
    std::vector<std::string> argv{kRelief};
    argv.insert(argv.end(), args.begin(), args.end());
    const RunResult r = run(argv, dir.path());
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_EQ(r.err, "relief: cannot write loopa: Too many levels of symbolic links\n") << args[0];
    EXPECT_EQ(r.out, "") << args[0];
    // is_symlink looks at the link itself. A check that follows links, such as fs::exists, would
    // run into the same loop.
    EXPECT_TRUE(fs::is_symlink(dir / "loopa")) << args[0];
    EXPECT_EQ(fs::read_symlink(dir / "loopa"), "loopb") << args[0];
    // The three entries are r.fa, loopa and loopb. A count of 3 therefore also proves that no
    // temporary file stayed and that, in the commands that name out as well, out was not created.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3)
        << args[0];
  }
}

TEST(ReliefOutput, ShortWriteFailsAndLeavesNothing) {
  ScratchDir dir;
  // In 3000 equal bases the word of 2999 occurs twice, so the silhouette is 3000 lines of "2999",
  // 15000 bytes in all. That is far past the file size limit set below, so the write is bound to
  // fail part of the way.
  writeFile(dir / "r.fa", ">r\n" + std::string(3000, 'a') + "\n");
  // Files may not grow past 1 KiB: the write fails as on a full disk.
  const RunResult r = run(
      {"sh", "-c", "ulimit -f 1; trap '' XFSZ; exec \"$0\" \"$@\"", kRelief, "r.fa", "r.fa", "out"},
      dir.path());
  EXPECT_EQ(r.status, 1);
  // This text can appear because the shell's empty trap leaves SIGXFSZ ignored, and an ignored
  // signal stays ignored across exec. With the default action the system would kill the process at
  // the limit instead of letting write report an error.
  EXPECT_EQ(r.err, "relief: cannot write out: File too large\n");
  EXPECT_FALSE(fs::exists(dir / "out"));
  // The single entry is r.fa, so the temporary file that took the bytes written before the failure
  // is gone too.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// An output named .gz is gzip-compressed: gzip itself reads back what the
// same run writes under a plain name, for every kind of output.
TEST(ReliefOutput, GzNamesAreWrittenCompressed) {
  ScratchDir dir;
  // scrambled restarts from the same state, so the last 900 bases of chr1 and the start of chr2
  // repeat the beginning of chr1. Those repeats are far longer than the minimum height of 100 used
  // below, which gives the BED, bedGraph and BEDPE files something to hold.
  writeFile(dir / "g.fa", ">chr1 a\n" + scrambled(3000) + scrambled(900) + "\n>chr2\n" +
                              scrambled(1200) + "acgt\n");
  // One row for each kind of output. FILE marks where the name under test goes, since that is the
  // value of an option in some rows and the last argument in others.
  const struct {
    const char* what;
    std::vector<std::string> options;  // the output named FILE
  } cases[] = {
      {"records", {"--all-records", "--records", "FILE", "g.fa", "g.fa", "out"}},
      {"WIG", {"--all-records", "g.fa", "g.fa", "FILE"}},
      {"silhouette", {"--ref-record", "chr1", "g.fa", "g.fa", "FILE"}},
      {"BED", {"--all-records", "--min-height", "100", "--repeats", "FILE", "g.fa", "g.fa", "out"}},
      {"bedGraph",
       {"--all-records", "--min-height", "100", "--bedgraph", "FILE", "g.fa", "g.fa", "out"}},
      {"BEDPE", {"--all-records", "--min-height", "100", "--pairs", "FILE", "g.fa", "g.fa", "out"}},
  };
  for (const auto& c : cases) {
    // Two command lines that differ in the output name alone, so a difference between the files
    // can come from nothing but the compression.
    std::vector<std::string> plain{kRelief, "-q"}, compressed{kRelief, "-q"};
    for (const std::string& option : c.options) {
      plain.push_back(option == "FILE" ? "plain" : option);
      compressed.push_back(option == "FILE" ? "packed.gz" : option);
    }
    const std::string what = c.what;
    // ASSERT rather than EXPECT: without the plain file there is nothing to compare with, and the
    // checks that follow would only add noise.
    ASSERT_EQ(run(plain, dir.path()).status, 0) << what;
    // The second run replaces what the first wrote: it holds no sequence.
    for (int pass = 0; pass < 2; ++pass) {
      // On the second pass packed.gz exists and starts with the gzip magic bytes. The guard
      // against overwriting compressed sequence data must not stop the run here, although it does
      // refuse t.fa.gz in the table, whose content is FASTA.
      const RunResult r = run(compressed, dir.path());
      ASSERT_EQ(r.status, 0) << what << ", run " << pass + 1 << ": " << r.err;
    }
    // With -dc gzip writes the unpacked text to standard output, where the run collects it, and
    // leaves packed.gz in place. A status of 0 also means that gzip found the checksum and length
    // of the stream in order.
    const RunResult unpacked = run({"gzip", "-dc", "packed.gz"}, dir.path());
    EXPECT_EQ(unpacked.status, 0) << what << ": " << unpacked.err;
    const std::string expected = slurp(dir / "plain");
    // Two empty files would compare equal, so the plain one must hold something for the comparison
    // to mean anything.
    EXPECT_FALSE(expected.empty()) << what;
    // Megabytes of lines: their sizes and first bytes tell enough of a difference.
    EXPECT_TRUE(unpacked.out == expected)
        << what << ": " << unpacked.out.size() << " bytes unpacked, starting "
        << unpacked.out.substr(0, 40) << "; " << expected.size() << " written plain";
    // The next kind of output starts without packed.gz again, so its first pass creates the file
    // and its second replaces it. The plain file needs no such care, being overwritten in each
    // round.
    fs::remove(dir / "packed.gz");
  }
}

// A compressed output that cannot be written whole is not left behind.
TEST(ReliefOutput, ShortWriteOfACompressedOutputLeavesNothing) {
  ScratchDir dir;
  // Varied bases give varied heights, which keeps the packed output above the limit. The 3000
  // equal lines of the plain test would shrink to far less than the limit, and the write would
  // succeed.
  writeFile(dir / "r.fa", ">r\n" + scrambled(200000) + "\n");
  const RunResult r = run({"sh", "-c", "ulimit -f 4; trap '' XFSZ; exec \"$0\" \"$@\"", kRelief,
                           "-q", "r.fa", "r.fa", "out.gz"},
                          dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "relief: cannot write out.gz: File too large\n");
  // Just r.fa is left: neither out.gz nor a temporary file with part of the compressed stream.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// Names up to the longest a folder entry may have: the temporary names beside
// them fit as well.
TEST(ReliefOutput, LongestNamesAreWritten) {
  // 255 bytes is the usual limit for one folder entry on Linux. Temporary names carry a suffix of
  // the form .partial-PID-N, so adding it to a 255-byte name unshortened would not fit; 240 and
  // 250 come close enough for the suffix to matter as well.
  for (const std::size_t length : {240, 250, 255}) {
    SCOPED_TRACE(length);
    ScratchDir dir;
    writeFile(dir / "r.fa", kSelf);
    // The repeats name gets ".bed" added below, so four bytes are held back: 251 + 4 gives 255
    // again, and both outputs have exactly the length under test.
    const std::string out(length, 's'), repeats(length - 4, 'r');
    const RunResult r =
        run({kRelief, "-q", "--repeats", repeats + ".bed", "r.fa", "r.fa", out}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(slurp(dir / out), "4\n4\n4\n4\n4\n4\n4\n4\n");
    EXPECT_EQ(slurp(dir / (repeats + ".bed")), "r\t0\t8\trepeat_1_h4\t4\t.\n");
    // The entries are the reference and the two outputs. A temporary file that was not renamed or
    // removed would make it 4.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
  }
}

TEST(ReliefInput, CutShortGzipFileIsAnErrorAndLeavesTheOutput) {
  ScratchDir dir;
  // The last argument asks writeFile to store the text gzip-compressed; slurp then returns the
  // compressed bytes as they lie on disk.
  writeFile(dir / "whole.fa.gz", ">a\n" + std::string(5000, 'a') + "cgt\n", true);
  const std::string whole = slurp(dir / "whole.fa.gz");
  // Half of the bytes is a stream that starts correctly and breaks off before its end mark and
  // checksum. A reader that simply stopped at the end of the file would take the bases unpacked so
  // far for the whole reference.
  writeFile(dir / "r.fa.gz", whole.substr(0, whole.size() / 2));
  writeFile(dir / "out", "old\n");
  const RunResult r = run({kRelief, "r.fa.gz", "r.fa.gz", "out"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "relief: cannot read FASTA file r.fa.gz: unexpected end of file\n");
  // The old content survives because a finished result takes the place of the output only when the
  // run succeeds.
  EXPECT_EQ(slurp(dir / "out"), "old\n");
}

// Members of a gzip file read as one text; anything else after the last one
// is an error, and the output stays as it was.
TEST(ReliefInput, OnlyGzipMembersMayFollowAGzipStream) {
  ScratchDir dir;
  // The first member ends without a line break in the middle of the sequence, so the two members
  // join into the single line ACGTACGT. Reading just the first would leave ACGT, in which no base
  // repeats, and the silhouette would be four lines of 1.
  writeFile(dir / "head.gz", ">a\nACGT", true);
  writeFile(dir / "tail.gz", "ACGT\n", true);
  const std::string head = slurp(dir / "head.gz"), tail = slurp(dir / "tail.gz");
  // The first row appends a second gzip member, the second row plain FASTA text. The plain text
  // must not be read as a further record, nor passed over in silence.
  const struct {
    std::string bytes;
    int status;
    std::string err;
    std::string out;
  } cases[] = {
      {head + tail, 0, "", "4\n4\n4\n4\n4\n4\n4\n4\n"},
      {head + ">x\nACGT\n", 1,
       "relief: cannot read FASTA file r.fa.gz: trailing data after the gzip stream\n", "old\n"},
  };
  for (const auto& c : cases) {
    // Both files are written anew for each case, because the successful case replaces out and the
    // next one expects to find the old text there.
    writeFile(dir / "r.fa.gz", c.bytes);
    writeFile(dir / "out", "old\n");
    const RunResult r = run({kRelief, "-q", "r.fa.gz", "r.fa.gz", "out"}, dir.path());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(slurp(dir / "out"), c.out);
  }
}

TEST(ReliefOutput, LinkedFilesGetExactlyTheOutputAndTheLinksStay) {
  ScratchDir dir;
  writeFile(dir / "r.fa", ">r\naaaa\n");
  // The old text is 12 bytes and the new silhouette 8, so if the file were overwritten in place
  // without being cut, a tail of the old text would show in the comparison.
  writeFile(dir / "real.txt", "old content\n");
  writeFile(dir / "real.tsv", "old content\n");
  fs::create_symlink("real.txt", dir / "link");
  fs::create_symlink("real.tsv", dir / "link.tsv");
  const RunResult r = run({kRelief, "--records", "link.tsv", "r.fa", "r.fa", "link"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  // Renaming a finished temporary file onto the link's own name would replace the link by a plain
  // file. The links must still be links, and the new content must be in the files they point to.
  EXPECT_TRUE(fs::is_symlink(dir / "link"));
  EXPECT_TRUE(fs::is_symlink(dir / "link.tsv"));
  EXPECT_EQ(slurp(dir / "real.txt"), "3\n3\n3\n3\n");
  // The first row, 10 characters long: a at 0-1, of length 1, found 4 times in aaaa. The start of
  // the file is enough here, as the full list for this sequence is checked in the table.
  EXPECT_EQ(slurp(dir / "real.tsv").substr(0, 10), "r\t0\t1\t1\t4\n");
}

// A run ended by a signal, any whose default action ends the process,
// removes its temporary files (of compressed outputs too), leaves the outputs
// it would have replaced as they were, and dies of the signal. The reference is a FIFO that nobody
// writes, so the run is caught after its outputs are opened, waiting for its
// input.
class ReliefSignal : public testing::TestWithParam<EndingSignal> {};

TEST_P(ReliefSignal, RemovesTemporaryFilesAndDiesOfIt) {
  ScratchDir dir;
  // The run has to hang on this pipe for the signal to catch it. If the pipe could not be made,
  // the run would end at once with a missing reference, so the test stops here.
  ASSERT_EQ(mkfifo((dir / "r.fifo").c_str(), 0600), 0);
  writeFile(dir / "out", "old\n");
  writeFile(dir / "rec.tsv", "old\n");
  // Four outputs are named: rec.tsv, rep.bed, bg.gz and out. The 4 is the number of partial files
  // to wait for, one for each, so adding an output to the command means raising it.
  const pid_t run = startUntilPartialFiles({kRelief, "--records", "rec.tsv", "--repeats", "rep.bed",
                                            "--bedgraph", "bg.gz", "r.fifo", "r.fifo", "out"},
                                           dir.path(), 4);
  bool output_temporary = false;  // out.partial-PID-N
  // rfind with position 0 can match at the very start only, so this asks whether a name begins
  // with out.partial-, the process id and a dash. It must happen before the signal is sent, since
  // afterwards the file should be gone.
  for (const auto& entry : fs::directory_iterator(dir.path()))
    output_temporary |=
        entry.path().filename().string().rfind("out.partial-" + std::to_string(run) + "-", 0) == 0;
  EXPECT_TRUE(output_temporary);
  expectSignalEndsItCleanly(run, GetParam().number, dir.path());
  // out and rec.tsv existed before the run and keep their text; rep.bed and bg.gz did not exist,
  // so they must not appear, not even empty.
  EXPECT_EQ(slurp(dir / "out"), "old\n");
  EXPECT_EQ(slurp(dir / "rec.tsv"), "old\n");
  EXPECT_FALSE(fs::exists(dir / "rep.bed"));
  EXPECT_FALSE(fs::exists(dir / "bg.gz"));
}

// One test for each signal in the list, named after the signal, so a failure shows at once which
// one is not handled.
INSTANTIATE_TEST_SUITE_P(Signals, ReliefSignal, testing::ValuesIn(endingSignals()),
                         [](const auto& info) { return std::string(info.param.name); });

// A run whose standard output is a pipe that is closed early dies of SIGPIPE
// while it writes there, and leaves no partial file of its other outputs.
TEST(ReliefPipe, ClosedEarlyLeavesNoPartialFile) {
  ScratchDir dir;
  // 100000 bases give at least 200000 bytes of silhouette, more than a Linux pipe holds by default
  // (64 KiB). The run is therefore still writing when head has taken its 10 bytes and closes its
  // end; a short output would fit in the pipe and the run would end normally.
  writeFile(dir / "r.fa", ">r\n" + scrambled(100000) + "\n");
  // An ignored SIGPIPE is inherited by child processes and would turn the deadly signal into an
  // ordinary write error. The last argument names the file that receives what head prints.
  const pid_t pipeline = startWithDefaultSignals(
      {"sh", "-c", "\"$0\" -q --repeats rep.bed r.fa r.fa - | head -c 10", kRelief}, dir.path(),
      dir / "head.out");
  ASSERT_GT(pipeline, 0);
  int status = 0;
  // The exit status is collected but not examined, because a shell pipeline reports the status of
  // its last command, here head, and not that of relief.
  ASSERT_EQ(waitpid(pipeline, &status, 0), pipeline);
  EXPECT_EQ(slurp(dir / "head.out").size(), 10u);
  EXPECT_EQ(partialFileCount(dir.path()), 0);
  EXPECT_FALSE(fs::exists(dir / "rep.bed"));
}

// Runs relief in `dir` under the shell's `limits` (ulimit commands).
RunResult runLimited(const std::string& limits, const std::vector<std::string>& args,
                     const fs::path& dir) {
  // The shell sets its own limits and then replaces itself with relief, which inherits them, so
  // the status is relief's own. The && matters: if a limit cannot be set, relief does not start
  // and the status is not 0, which the test below uses to decide whether to skip.
  std::vector<std::string> argv{"sh", "-c", limits + " && exec \"$0\" \"$@\"", kRelief};
  argv.insert(argv.end(), args.begin(), args.end());
  return run(argv, dir);
}

// Returns names rather than a count, so a failed comparison with an empty list prints which files
// stayed. Folder order is unspecified, so do not compare the result with a list of several names.
std::vector<std::string> partialFiles(const fs::path& dir) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find(".partial") != std::string::npos)
      found.push_back(entry.path().filename().string());
  return found;
}

// A message with the number after "only ", which depends on the machine, as K.
std::string startedAsK(std::string message) {
  const std::size_t only = message.find("only ");
  // Messages without "only ", such as an empty one or the error for no thread at all, come back
  // unchanged, so the caller can pass any expected or actual text through.
  if (only == std::string::npos) return message;
  // Example: in "only 7 of the 32 threads" the number begins 5 characters after the "o" of "only"
  // and ends at the next blank, which gives "only K of the 32 threads". The 32 is left alone and
  // is still compared exactly.
  const std::size_t from = only + 5, to = message.find_first_not_of("0123456789", from);
  // Nothing is replaced when no digit follows, so a message with a missing number still fails the
  // comparison instead of turning into K.
  if (to != std::string::npos && to > from) message.replace(from, to - from, "K");
  return message;
}

// 200 MB of address space holds a small run and the 8 MiB stacks of a few
// threads, not of 32; with a stack limit of 1 TiB not even one thread's.
const std::string kFewThreads = "ulimit -s 8192 && ulimit -v 200000";
// Both limits count in KiB: 1073741824 KiB is 1 TiB, while 200000 KiB is about 195 MiB. For the
// milder setting above, 32 stacks of 8192 KiB would need 262144 KiB, more than the whole address
// space allowed.
const std::string kNoThread = "ulimit -s 1073741824 && ulimit -v 200000";

// When the system cannot start every thread asked for, a run starts no more
// than it has records to scan, goes on with those it could start and says so
// once, or, when it can start none, fails cleanly: nothing half-written stays.
TEST(ReliefThreads, GoOnWithThoseThatStartOrFailCleanly) {
  ScratchDir dir;
  writeFile(dir / "one.fa", kLongRepeat);
  // Forty records, more than the 32 threads asked for, so the number of records does not lower the
  // number of threads to be started. Record k is the 300-base window that starts at base 7k of one
  // long sequence; neighbours share 293 bases, so there are repeats to find between records.
  std::string many;
  for (int k = 0; k < 40; ++k)
    many += ">r" + std::to_string(k) + "\n" + scrambled(300 + 7 * k).substr(7 * k) + "\n";
  writeFile(dir / "many.fa", many);
  // A sanitized build cannot start in so small an address space at all.
  if (runLimited(kFewThreads, {"--version"}, dir.path()).status != 0)
    GTEST_SKIP() << "relief does not start in 200 MB of address space";
  // Raising the stack limit fails where the hard limit is lower. That says nothing about relief,
  // so the test is skipped and not failed.
  if (runLimited(kNoThread, {"--version"}, dir.path()).status != 0)
    GTEST_SKIP() << "the stack limit cannot be raised to 1 TiB";

  // The three rows cover the possible outcomes under the limits: a single record, where asking for
  // 32 threads brings no warning, a partial start with one warning, and no start at all, which is
  // an error.
  const struct {
    const char* name;
    std::string limits;
    std::vector<std::string> args;
    int status;
    std::string err;  // with the number of threads that started as K
  } cases[] = {
      {"one record needs one thread",
       kFewThreads,
       {"-q", "--threads", "32", "one.fa", "one.fa", "out"},
       0,
       ""},
      {"forty records go on with the threads that start",
       kFewThreads,
       {"-q", "--all-records", "--threads", "32", "many.fa", "many.fa", "out"},
       0,
       "relief: warning: only K of the 32 threads asked for could be started "
       "(Resource temporarily unavailable); scanning with them\n"},
      {"no thread fails cleanly",
       kNoThread,
       {"-q", "--all-records", "--threads", "4", "many.fa", "many.fa", "out"},
       1,
       "relief: cannot start a thread to scan with: Resource temporarily unavailable\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what a failed earlier case may have left, so it is not blamed on this one. The names
    // are gathered before the first removal, so the folder does not change while it is being
    // listed.
    for (const std::string& left : partialFiles(dir.path())) fs::remove(dir / left);
    writeFile(dir / "out", "old\n");
    const RunResult r = runLimited(c.limits, c.args, dir.path());
    EXPECT_EQ(r.status, c.status);
    // How many threads start depends on the machine, so that number is masked before the
    // comparison; the rest of the message must match exactly.
    EXPECT_EQ(startedAsK(r.err), c.err);
    EXPECT_EQ(partialFiles(dir.path()), std::vector<std::string>{});
    // A failed run has no result to compare. It must have left the old output in place, and the
    // round ends there.
    if (c.status != 0) {
      EXPECT_EQ(slurp(dir / "out"), "old\n");
      continue;
    }
    // Read now, because the run that follows writes to the same name.
    const std::string limited = slurp(dir / "out");
    // The same command without limits and with one thread, as the yardstick for the result. The
    // value after --threads is overwritten in place, so each row of the table has to contain that
    // option with a value; a row without it would make the write land outside the vector.
    std::vector<std::string> plain{kRelief};
    plain.insert(plain.end(), c.args.begin(), c.args.end());
    *(std::find(plain.begin(), plain.end(), "--threads") + 1) = "1";
    ASSERT_EQ(run(plain, dir.path()).status, 0);
    EXPECT_TRUE(limited == slurp(dir / "out")) << "not the file of a run with one thread";
  }
}

TEST(ReliefDepth, ReferenceOfAMillionEqualBases) {
  ScratchDir dir;
  // Compressed although the name has no .gz, which works because content decides. The word graph
  // of n equal letters is a single chain of n + 1 states, so a step that called itself once per
  // state would go a million calls deep and could exhaust the stack.
  writeFile(dir / "r.fa", ">a\n" + std::string(1000000, 'a') + "\n", true);
  writeFile(dir / "t.fa", ">t\naaaa\n");
  const RunResult r = run({kRelief, "r.fa", "t.fa", "out"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  // The reference has far longer repeats, but a match cannot be longer than the target, so the
  // four bases get 4.
  EXPECT_EQ(slurp(dir / "out"), "4\n4\n4\n4\n");
}

}  // namespace

namespace {

// "-" as an input is standard input: as the reference, as the target, or as
// both, read once; compressed or plain, told by content as for files.
TEST(ReliefInput, DashIsStandardInput) {
  // Standard input can be read once, so with - for both sequences a second read would find
  // nothing; eight lines of 4 show that the target reuses the reference. In the last row standard
  // input is r.fa itself, opened beside the named r.fa, and the result is again that of the file
  // against itself.
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string input;  // of standard input
    std::string out;
  } cases[] = {
      {"reference", {"-q", "-", "t.fa", "-"}, "r.fa", "4\n4\n4\n4\n1\n"},
      {"target", {"-q", "r.fa", "-", "-"}, "t.fa", "4\n4\n4\n4\n1\n"},
      {"both, read once", {"-q", "-", "-", "-"}, "r.fa", "4\n4\n4\n4\n4\n4\n4\n4\n"},
      {"gzip-compressed", {"-q", "r.fa", "-", "-"}, "t.fa.gz", "4\n4\n4\n4\n1\n"},
      {"the target file, by its identity",
       {"-q", "r.fa", "-", "-"},
       "r.fa",
       "4\n4\n4\n4\n4\n4\n4\n4\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    writeFile(dir / "r.fa", kSelf);
    writeFile(dir / "t.fa", kShort);
    // The same text as t.fa but packed, so the plain and the compressed row must give the same
    // silhouette. A stream has no name to judge by, and its first bytes have to tell that it is
    // gzip.
    writeFile(dir / "t.fa.gz", kShort, true);
    std::vector<std::string> argv{kRelief};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // The third argument names the file that is connected to standard input. Standard output is
    // free for the silhouette because each row passes -q.
    const RunResult r = run(argv, dir.path(), c.input);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, c.out);
  }
}

// Standard input has no file name: a record without a header is named stdin.
TEST(ReliefInput, RecordWithoutHeaderOnStandardInputIsNamedStdin) {
  ScratchDir dir;
  writeFile(dir / "r.fa", kSelf);
  // No line starts with >, so the bases come before any header and the record has no name of its
  // own.
  writeFile(dir / "bare.txt", "acgtt\n");
  const RunResult r =
      run({kRelief, "-q", "--all-records", "r.fa", "-", "-"}, dir.path(), "bare.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  // With --all-records the output is in WIG format, where a line naming the record precedes its
  // values and positions count from 1. That line is what makes the name stdin visible; the values
  // are those of acgtt against kSelf.
  EXPECT_EQ(r.out, "fixedStep chrom=stdin start=1 step=1\n4\n4\n4\n4\n1\n");
}

}  // namespace
