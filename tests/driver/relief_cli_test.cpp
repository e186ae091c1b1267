// relief as its users run it: each row is a set of input files, a command
// line, and what must come out of it (exit status, both output streams, the
// files left behind).

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "test-files.h"

namespace {

using namespace test_files;
using Files = std::vector<std::pair<std::string, std::string>>;

const std::string kRelief = RELIEF_BIN;
const char* const kAbsent = "<absent>";

struct CliCase {
  const char* name;
  Files inputs;
  std::vector<std::string> args;
  int status;
  std::string out;
  std::string err;  // exact, or the beginning when it ends in "..."
  Files outputs;    // content afterwards, or kAbsent
};

std::string messages(const std::vector<std::string>& read, int ref, int target,
                     const std::string& output, bool progress = true) {
  std::string out;
  for (const std::string& path : read) out += "Done reading the " + path + "\n";
  out += "Target and source of size " + std::to_string(ref) + "," + std::to_string(target) +
         " respectively\nDawg built.. \n";
  if (progress) out += "0 bases were processed ...\n";
  return out + "Saving ...\nSilhouett saved..." + output + "\n";
}

const std::string kSelf = ">r desc\nACGTACGT\n";
const std::string kShort = ">t\nacgtt\n";
const std::string kDirect =
    ">chr1 two copies\naccc"
    "gtaatgcctttccctaacagagtttccgtaatgcctttccctaacagagg\n";
const std::string kInverted =
    ">chr1 two copies\naccc"
    "gtaatgcctttccctaacagagtatctctgttagggaaaggcattacgggg\n";
const std::string kTwoRecords = ">chr2\nacgtacgt\n>chr10\naaaa\n";
// Silhouette 4 4 4 4 1 1 4 4 4 4 against kSelf: x occurs nowhere in it.
const std::string kTwoRuns = ">t two\nacgtxxacgt\n";
const std::string kTwoRunsSilhouette = "4\n4\n4\n4\n1\n1\n4\n4\n4\n4\n";

std::string usage(const std::string& message) {
  return "relief: " + message + "\nTry 'relief --help'\n";
}

std::string leftOut(const std::string& path, const std::string& used, int records) {
  return "relief: " + path + " holds " + std::to_string(records) + " records; using " + used +
         ", the smallest header line, and leaving out " + std::to_string(records - 1) +
         " (choose one by name with --ref-record or --target-record)\n";
}

std::string track(const std::string& description) {
  return "track type=bedGraph name=\"relief t\" description=\"" + description + "\"\n";
}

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
    {"MatchRunsOnAcrossN",
     {{"r.fa", kSelf}, {"t.fa", ">t\nacgnntac\n"}},
     {"r.fa", "t.fa", "out"},
     0,
     messages({"r.fa", "t.fa"}, 8, 8, "out"),
     "",
     {{"out", "3\n3\n4\n4\n4\n4\n2\n2\n"}}},
    {"UpperCaseTargetAndN",
     {{"r.fa", kSelf}, {"t.fa", ">t\nACGNNTAC\n"}},
     {"r.fa", "t.fa", "out"},
     0,
     messages({"r.fa", "t.fa"}, 8, 8, "out"),
     "",
     {{"out", "3\n3\n4\n4\n4\n4\n2\n2\n"}}},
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
    {"EmptyReferenceFileIsWarnedOf",
     {{"r.fa", ""}, {"t.fa", kShort}},
     {"r.fa", "t.fa", "out"},
     0,
     messages({"r.fa", "t.fa"}, 0, 5, "out"),
     "relief: warning: r.fa holds no sequence\n",
     {{"out", "1\n1\n1\n1\n1\n"}}},
    {"CarriageReturnsCountAndAreWarnedOfOncePerFile",
     {{"r.fa", ">r\r\nACGT\r\nACGT\r\n"}},
     {"r.fa", "r.fa", "out"},
     0,
     messages({"r.fa"}, 10, 10, "out"),
     "relief: warning: the lines of r.fa end in carriage returns, which are counted as "
     "sequence characters\n",
     {{"out", "5\n5\n5\n5\n5\n5\n5\n5\n5\n5\n"}}},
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
    {"ExtraArgumentsAreIgnoredWithAWarning",
     {{"r.fa", kSelf}},
     {"r.fa", "r.fa", "out", "out.sil", "more"},
     0,
     messages({"r.fa"}, 8, 8, "out"),
     "relief: ignoring extra argument out.sil\nrelief: ignoring extra argument more\n",
     {{"out", "4\n4\n4\n4\n4\n4\n4\n4\n"}, {"out.sil", kAbsent}}},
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
     usage("--min-height needs a whole number of at least 1, not '99999999999'"),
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
     {{"r.fa", kSelf}, {"t.fa", ">t\nacgnntac\n"}},
     {"--repeats", "rep.bed", "--bedgraph", "sil.bedgraph", "r.fa", "t.fa", "out"},
     0,
     messages({"r.fa", "t.fa"}, 8, 8, "out"),
     "",
     {{"out", "3\n3\n4\n4\n4\n4\n2\n2\n"},
      {"rep.bed", "t\t0\t8\trepeat_1\t4\t.\n"},
      {"sil.bedgraph",
       track("repeat silhouette of t against r") + "t\t0\t2\t3\nt\t2\t6\t4\nt\t6\t8\t2\n"}}},
    {"RepeatsAndBedGraphAboveMinHeight",
     {{"r.fa", kSelf}, {"t.fa", ">t\nacgnntac\n"}},
     {"--min-height", "3", "--repeats=rep.bed", "--bedgraph=sil.bedgraph", "r.fa", "t.fa", "out"},
     0,
     messages({"r.fa", "t.fa"}, 8, 8, "out"),
     "",
     {{"rep.bed", "t\t0\t6\trepeat_1\t4\t.\n"},
      {"sil.bedgraph", track("repeat silhouette of t against r, below 3 as 0") +
                           "t\t0\t2\t3\nt\t2\t6\t4\nt\t6\t8\t0\n"}}},
    {"RepeatsFartherApartThanTheMergeGap",
     {{"r.fa", kSelf}, {"t.fa", kTwoRuns}},
     {"--min-height", "2", "--merge-gap", "1", "--repeats", "rep.bed", "r.fa", "t.fa", "out"},
     0,
     messages({"r.fa", "t.fa"}, 8, 10, "out"),
     "",
     {{"out", kTwoRunsSilhouette},
      {"rep.bed", "t\t0\t4\trepeat_1\t4\t.\nt\t6\t10\trepeat_2\t4\t.\n"}}},
    {"RepeatsWithinTheMergeGapAreJoined",
     {{"r.fa", kSelf}, {"t.fa", kTwoRuns}},
     {"--min-height", "2", "--merge-gap", "2", "--repeats", "rep.bed", "r.fa", "t.fa", "out"},
     0,
     messages({"r.fa", "t.fa"}, 8, 10, "out"),
     "",
     {{"rep.bed", "t\t0\t10\trepeat_1\t4\t.\n"}}},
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
     {{"-", kAbsent}, {"rep.bed", "r\t0\t8\trepeat_1\t4\t.\n"}}},

    // cgttt repeats only on the other strand of aaacg.
    {"EveryOptionTogether",
     {{"r.fa", ">r\naaacg\n"}, {"t.fa", ">t\ncgttt\n"}},
     {"--both-strands", "-q", "--min-height=2", "--records", "rec.tsv", "--repeats", "rep.bed",
      "--bedgraph", "sil.bedgraph", "--plot", "p.svg", "r.fa", "t.fa", "-"},
     0,
     "2\n2\n2\n2\n2\n",
     "",
     {{"rec.tsv", "t\t0\t2\t2\t2\nt\t2\t4\t2\t2\nt\t3\t5\t2\t2\n"},
      {"rep.bed", "t\t0\t5\trepeat_1\t2\t.\n"},
      {"sil.bedgraph",
       track("repeat silhouette of t against r (both strands), below 2 as 0") + "t\t0\t5\t2\n"}}},
    {"OtherStrandIsNotSeenWithoutBothStrands",
     {{"r.fa", ">r\naaacg\n"}, {"t.fa", ">t\ncgttt\n"}},
     {"-q", "r.fa", "t.fa", "-"},
     0,
     "1\n1\n1\n1\n1\n",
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

void PrintTo(const CliCase& c, std::ostream* os) { *os << c.name; }

void expectText(const std::string& actual, const std::string& expected, const char* what) {
  const std::string dots = "...";
  if (expected.size() >= dots.size() && expected.compare(expected.size() - 3, 3, dots) == 0)
    EXPECT_EQ(actual.substr(0, expected.size() - 3), expected.substr(0, expected.size() - 3))
        << what;
  else
    EXPECT_EQ(actual, expected) << what;
}

class ReliefCli : public testing::TestWithParam<CliCase> {};

TEST_P(ReliefCli, Run) {
  const CliCase& c = GetParam();
  ScratchDir dir;
  for (const auto& [name, content] : c.inputs) writeFile(dir / name, content);
  std::vector<std::string> argv{kRelief};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  const RunResult r = run(argv, dir.path());
  EXPECT_EQ(r.status, c.status);
  expectText(r.out, c.out, "standard output");
  expectText(r.err, c.err, "standard error");
  for (const auto& [name, content] : c.outputs) {
    if (content == kAbsent)
      EXPECT_FALSE(fs::exists(dir / name)) << name;
    else
      EXPECT_EQ(slurp(dir / name), content) << name;
  }
  // Nothing half-written is left beside the outputs.
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".partial"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Cases, ReliefCli, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReliefOutput, LinkToAnInputIsRefused) {
  ScratchDir dir;
  writeFile(dir / "r.fa", kSelf);
  fs::create_symlink("r.fa", dir / "link");
  const RunResult r = run({kRelief, "r.fa", "r.fa", "link"}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "relief: the output link would overwrite the reference r.fa\n");
  EXPECT_EQ(slurp(dir / "r.fa"), kSelf);
}

TEST(ReliefOutput, ShortWriteFailsAndLeavesNothing) {
  ScratchDir dir;
  writeFile(dir / "r.fa", ">r\n" + std::string(3000, 'a') + "\n");
  // Files may not grow past 1 KiB: the write fails as on a full disk.
  const RunResult r = run(
      {"sh", "-c", "ulimit -f 1; trap '' XFSZ; exec \"$0\" \"$@\"", kRelief, "r.fa", "r.fa", "out"},
      dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "relief: cannot write out: File too large\n");
  EXPECT_FALSE(fs::exists(dir / "out"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(ReliefInput, CutShortGzipFileIsAnErrorAndLeavesTheOutput) {
  ScratchDir dir;
  writeFile(dir / "whole.fa.gz", ">a\n" + std::string(5000, 'a') + "cgt\n", true);
  const std::string whole = slurp(dir / "whole.fa.gz");
  writeFile(dir / "r.fa.gz", whole.substr(0, whole.size() / 2));
  writeFile(dir / "out", "old\n");
  const RunResult r = run({kRelief, "r.fa.gz", "r.fa.gz", "out"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "relief: cannot read FASTA file r.fa.gz: unexpected end of file\n");
  EXPECT_EQ(slurp(dir / "out"), "old\n");
}

TEST(ReliefOutput, LinkedFilesGetExactlyTheOutputAndTheLinksStay) {
  ScratchDir dir;
  writeFile(dir / "r.fa", ">r\naaaa\n");
  writeFile(dir / "real.txt", "old content\n");
  writeFile(dir / "real.tsv", "old content\n");
  fs::create_symlink("real.txt", dir / "link");
  fs::create_symlink("real.tsv", dir / "link.tsv");
  const RunResult r = run({kRelief, "--records", "link.tsv", "r.fa", "r.fa", "link"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_symlink(dir / "link"));
  EXPECT_TRUE(fs::is_symlink(dir / "link.tsv"));
  EXPECT_EQ(slurp(dir / "real.txt"), "3\n3\n3\n3\n");
  EXPECT_EQ(slurp(dir / "real.tsv").substr(0, 10), "r\t0\t1\t1\t4\n");
}

TEST(ReliefDepth, ReferenceOfAMillionEqualBases) {
  ScratchDir dir;
  writeFile(dir / "r.fa", ">a\n" + std::string(1000000, 'a') + "\n", true);
  writeFile(dir / "t.fa", ">t\naaaa\n");
  const RunResult r = run({kRelief, "r.fa", "t.fa", "out"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(slurp(dir / "out"), "4\n4\n4\n4\n");
}

}  // namespace
