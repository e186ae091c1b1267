// relief-find as its users run it: each row is a set of input files, a
// command line, and what must come out of it (exit status, both output
// streams, the files left behind).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cli-case.h"
#include "compressed.h"
#include "signal-run.h"
#include "test-files.h"

namespace {

using namespace test_files;

const std::string kFind = RELIEF_FIND_BIN;

// Builds the whole standard error of a usage error: the message after the program's name, then the
// hint at --help. Rows that expect it pair it with exit status 2, while bad input exits with 1 and
// no hint.
std::string usage(const std::string& message) {
  return "relief-find: " + message + "\nTry 'relief-find --help'\n";
}

// Three records, out of name order; chr2 ends soft-masked. CCGATG in chr1 is
// the reverse complement of CAACGG but for one letter; chr2 ends in tac and
// chr10 starts with GGATC, which no site may join.
const std::string kReference =
    ">chr2 soft-masked\nACGTACGTTT\nGCAacgtac\n>chr10\nGGATCCAAGGATCCTT\n>chr1\nTTGCAACGCCGATG\n";
// Plain queries carry no names, so the output calls them by number, 1 to 4 here. ggatcc is in
// lower case and still has to match GGATCC. TACGGATC is the word that would lie across the end of
// chr2 and the start of chr10, so no expected output holds a query 4.
const std::string kQueries = "ACGTAC\nggatcc\nCAACGG\nTACGGATC\n";
// The four sequences of kQueries again, as FASTA. guide1 is wrapped over two lines and must be
// read as ACGTAC, its name ends at the first blank, and the empty line and the ';' line between
// records add no letters.
const std::string kFastaQueries =
    ">guide1 first\nACG\nTAC\n\n; a comment\n>bam\nggatcc\n>three\nCAACGG\n>across\nTACGGATC\n";

// k = 1 on both strands: chrom in byte order of the names, then start,
// strand and query; ggatcc is its own reverse complement, and the offsets
// of a - site count from the start of the query as given.
const std::string kBothStrands =
    "chr1\t3\t9\t3\t1\t+\t5\n"
    "chr1\t8\t14\t3\t1\t-\t2\n"
    "chr10\t0\t6\t2\t0\t+\t.\n"
    "chr10\t0\t6\t2\t0\t-\t.\n"
    "chr10\t8\t14\t2\t0\t+\t.\n"
    "chr10\t8\t14\t2\t0\t-\t.\n"
    "chr2\t0\t6\t1\t0\t+\t.\n"
    "chr2\t2\t8\t1\t0\t-\t.\n"
    "chr2\t11\t17\t3\t1\t+\t5\n"
    "chr2\t13\t19\t1\t0\t+\t.\n";

// A row holds, in order: test name, input files, arguments, exit status, standard output, standard
// error and the files to look at afterwards. To check a - line by hand, take chr1 8 to 14 of
// kBothStrands: the window CCGATG reads CATCGG on the other strand and differs from CAACGG at
// offset 2. --max-hits counts per query over both strands together: with 3, query 2 loses its
// fourth site, while queries 1 and 3 have exactly three and draw no warning.
const CliCase kCases[] = {
    {"BothStrands",
     {{"r.fa", kReference}, {"q.txt", kQueries}},
     {"-k", "1", "--both-strands", "r.fa", "q.txt"},
     0,
     kBothStrands,
     "",
     {}},
    {"ForwardStrandOnly",
     {{"r.fa", kReference}, {"q.txt", kQueries}},
     {"r.fa", "q.txt", "-k1"},
     0,
     "chr1\t3\t9\t3\t1\t+\t5\n"
     "chr10\t0\t6\t2\t0\t+\t.\n"
     "chr10\t8\t14\t2\t0\t+\t.\n"
     "chr2\t0\t6\t1\t0\t+\t.\n"
     "chr2\t11\t17\t3\t1\t+\t5\n"
     "chr2\t13\t19\t1\t0\t+\t.\n",
     "",
     {}},
    {"ExactByDefault",
     {{"r.fa", kReference}, {"q.txt", kQueries}},
     {"r.fa", "q.txt"},
     0,
     "chr10\t0\t6\t2\t0\t+\t.\n"
     "chr10\t8\t14\t2\t0\t+\t.\n"
     "chr2\t0\t6\t1\t0\t+\t.\n"
     "chr2\t13\t19\t1\t0\t+\t.\n",
     "",
     {}},
    {"FastaQueriesAreNamedByTheirHeaders",
     {{"r.fa.gz", gzipped(kReference)}, {"q.fa.gz", gzipped(kFastaQueries)}},
     {"--both-strands", "r.fa.gz", "q.fa.gz", "-k", "0"},
     0,
     "chr10\t0\t6\tbam\t0\t+\t.\n"
     "chr10\t0\t6\tbam\t0\t-\t.\n"
     "chr10\t8\t14\tbam\t0\t+\t.\n"
     "chr10\t8\t14\tbam\t0\t-\t.\n"
     "chr2\t0\t6\tguide1\t0\t+\t.\n"
     "chr2\t2\t8\tguide1\t0\t-\t.\n"
     "chr2\t13\t19\tguide1\t0\t+\t.\n",
     "",
     {}},
    {"UnnamedFastaQueryIsNamedByItsHeaderLine",
     {{"r.fa", kReference}, {"q.fa", ">a\nGGATCC\n>\nTTGCAA\n"}},
     {"r.fa", "q.fa"},
     0,
     "chr1\t0\t6\t3\t0\t+\t.\n"
     "chr10\t0\t6\ta\t0\t+\t.\n"
     "chr10\t8\t14\ta\t0\t+\t.\n"
     "chr2\t8\t14\t3\t0\t+\t.\n",
     "",
     {}},
    {"WritesTheOutputFileWhenComplete",
     {{"r.fa", kReference}, {"q.txt", kQueries}, {"out.bed", "old\n"}},
     {"-k", "1", "--both-strands", "-o", "out.bed", "r.fa", "q.txt"},
     0,
     "",
     "",
     {{"out.bed", kBothStrands}}},
    {"MaxHitsKeepsTheFirstSitesInOutputOrder",
     {{"r.fa", kReference}, {"q.txt", kQueries}},
     {"-k", "1", "--both-strands", "--max-hits", "3", "r.fa", "q.txt"},
     0,
     "chr1\t3\t9\t3\t1\t+\t5\n"
     "chr1\t8\t14\t3\t1\t-\t2\n"
     "chr10\t0\t6\t2\t0\t+\t.\n"
     "chr10\t0\t6\t2\t0\t-\t.\n"
     "chr10\t8\t14\t2\t0\t+\t.\n"
     "chr2\t0\t6\t1\t0\t+\t.\n"
     "chr2\t2\t8\t1\t0\t-\t.\n"
     "chr2\t11\t17\t3\t1\t+\t5\n"
     "chr2\t13\t19\t1\t0\t+\t.\n",
     "relief-find: warning: query 2 has 4 sites; --max-hits keeps the first 3\n",
     {}},
    {"MaxHitsReachedExactlyIsNoLoss",
     {{"r.fa", kReference}, {"q.txt", "GGATCC\n"}},
     {"--max-hits=2", "r.fa", "q.txt"},
     0,
     "chr10\t0\t6\t1\t0\t+\t.\nchr10\t8\t14\t1\t0\t+\t.\n",
     "",
     {}},
    {"NoQueriesGiveAnEmptyOutput",
     {{"r.fa", kReference}, {"q.txt", ""}},
     {"r.fa", "q.txt", "-o", "out.bed"},
     0,
     "",
     "relief-find: warning: q.txt holds no query\n",
     {{"out.bed", ""}}},
    // The reference is read as relief reads it, the queries told by content
    // too: compressed any way, ';' lines left out.
    {"XzReferenceAndBzip2Queries",
     {{"r.fa.xz", xzCompressed(kReference)}, {"q.txt.bz2", bzip2Compressed(kQueries)}},
     {"-k", "1", "--both-strands", "r.fa.xz", "q.txt.bz2"},
     0,
     kBothStrands,
     "",
     {}},
    {"CommentLinesOfTheReferenceAreNoLetters",
     {{"r.fa", ";made by hand\n>r\nACGT\n;note\nTTGA\n"}, {"q.txt", "GTTT\n"}},
     {"r.fa", "q.txt"},
     0,
     "r\t2\t6\t1\t0\t+\t.\n",
     "",
     {}},
    {"CarriageReturnsAreNoLetters",
     {{"r.fa", ">r\r\nACGT\r\nTTGA\r\n"}, {"q.txt", "GTTT\r\n"}},
     {"r.fa", "q.txt"},
     0,
     "r\t2\t6\t1\t0\t+\t.\n",
     "",
     {}},

    // Bad input: one line naming the file, and no output file.
    {"BlankLineIsAnEmptyQuery",
     {{"r.fa", kReference}, {"q.txt", "ACGT\n\nACGT\n"}, {"out.bed", "old\n"}},
     {"r.fa", "q.txt", "-o", "out.bed"},
     1,
     "",
     "relief-find: q.txt line 2: empty query (a blank line)\n",
     {{"out.bed", "old\n"}}},
    {"EmptyFastaRecord",
     {{"r.fa", kReference}, {"q.fa", ">a\nACGT\n>b\n\n>c\nACGT\n"}},
     {"r.fa", "q.fa", "-o", "out.bed"},
     1,
     "",
     "relief-find: q.fa line 3: query b is empty\n",
     {{"out.bed", kAbsent}}},
    {"LetterOutsideTheReference",
     {{"r.fa", kReference}, {"q.txt", "ACGT\nACnT\n"}},
     {"r.fa", "q.txt"},
     1,
     "",
     "relief-find: q.txt line 2: query 2 holds 'n', which is not a letter of the reference "
     "(ACGT)\n",
     {}},
    {"DelimiterIsNoLetter",
     {{"r.fa", kReference}, {"q.fa", ">x\nAC$T\n"}},
     {"r.fa", "q.fa"},
     1,
     "",
     "relief-find: q.fa line 1: query x holds '$', which is not a letter of the reference "
     "(ACGT)\n",
     {}},
    {"BlankInsideALine",
     {{"r.fa", kReference}, {"q.txt", "ACGT TT\n"}},
     {"r.fa", "q.txt"},
     1,
     "",
     "relief-find: q.txt line 1: query 1 holds ' ', which is not a letter of the reference "
     "(ACGT)\n",
     {}},
    {"QueryShorterThanTheBudgetAllows",
     {{"r.fa", kReference}, {"q.txt", "ACGTAC\nACG\n"}},
     {"-k", "3", "r.fa", "q.txt"},
     1,
     "",
     "relief-find: q.txt line 2: query 2 has 3 letters; -k 3 needs at least 4\n",
     {}},
    {"MissingReference",
     {{"q.txt", kQueries}},
     {"no.fa", "q.txt", "-o", "out.bed"},
     1,
     "",
     "relief-find: cannot read FASTA file no.fa: No such file or directory\n",
     {{"out.bed", kAbsent}}},
    {"MissingQueries",
     {{"r.fa", kReference}},
     {"r.fa", "no.txt"},
     1,
     "",
     "relief-find: cannot read no.txt: No such file or directory\n",
     {}},
    {"FolderAsReference",
     {{"q.txt", kQueries}},
     {".", "q.txt"},
     1,
     "",
     "relief-find: cannot read FASTA file .: Is a directory\n",
     {}},
    {"DamagedGzipQueries",
     {{"r.fa", kReference},
      {"q.txt.gz", gzipped("ACGT\nACGT\n" + std::string(2000, 'A')).substr(0, 30)}},
     {"r.fa", "q.txt.gz"},
     1,
     "",
     "relief-find: cannot read q.txt.gz: unexpected end of file\n",
     {}},
    {"ReferenceCompressedTwice",
     {{"r.fa.gz", gzipped(gzipped(kReference))}, {"q.txt", kQueries}},
     {"r.fa.gz", "q.txt"},
     1,
     "",
     "relief-find: cannot read FASTA file r.fa.gz: its gzip content is itself gzip-compressed\n",
     {}},
    {"QueriesCompressedTwice",
     {{"r.fa", kReference}, {"q.txt.gz", gzipped(xzCompressed(kQueries))}},
     {"r.fa", "q.txt.gz"},
     1,
     "",
     "relief-find: cannot read q.txt.gz: its gzip content is itself xz-compressed\n",
     {}},
    {"FastqReference",
     {{"r.fq", "@r1\nACGT\n+\nIIII\n"}, {"q.txt", kQueries}},
     {"r.fq", "q.txt"},
     1,
     "",
     "relief-find: cannot read FASTA file r.fq: it looks like FASTQ (it starts with '@')\n",
     {}},
    {"SequenceAboveTheFirstHeader",
     {{"r.fa", "ACGT\n>r\nACGT\n"}, {"q.txt", kQueries}},
     {"r.fa", "q.txt"},
     1,
     "",
     "relief-find: r.fa has a record without a name (is it FASTA?)\n",
     {}},
    {"ReferenceWithoutHeader",
     {{"r.txt", "ACGTACGT\n"}, {"q.txt", kQueries}},
     {"r.txt", "q.txt"},
     1,
     "",
     "relief-find: r.txt has a record without a name (is it FASTA?)\n",
     {}},
    {"ReferenceWithoutSequence",
     {{"r.fa", ">empty\n"}, {"q.txt", kQueries}},
     {"r.fa", "q.txt"},
     1,
     "",
     "relief-find: r.fa holds no sequence\n",
     {}},
    {"ReferenceHoldingTheDelimiter",
     {{"r.fa", ">r\nAC$GT\n"}, {"q.txt", kQueries}},
     {"r.fa", "q.txt"},
     1,
     "",
     "relief-find: cannot read FASTA file r.fa: record r holds '$' at position 3, which ends a "
     "record in the word graph\n",
     {}},
    // Names go into the BED lines: one with a control character is refused.
    {"ReferenceNameWithAControlCharacter",
     {{"r.fa",
       ">chr\x01"
       "1\nACGTACGT\n"},
      {"q.txt", kQueries}},
     {"r.fa", "q.txt"},
     1,
     "",
     "relief-find: r.fa: record chr\\x011 cannot name its sites: its name holds a control "
     "character (\\x01)\n",
     {}},
    {"QueryNameWithAControlCharacter",
     {{"r.fa", kReference}, {"q.fa", ">g1\nACGT\n>g\x7f\nACGT\n"}},
     {"r.fa", "q.fa"},
     1,
     "",
     "relief-find: q.fa line 3: query g\\x7f cannot name its sites: its name holds a control "
     "character (\\x7f)\n",
     {}},
    {"OutputInMissingFolder",
     {{"r.fa", kReference}, {"q.txt", kQueries}},
     {"r.fa", "q.txt", "-o", "no/out.bed"},
     1,
     "",
     "relief-find: cannot write no/out.bed: No such file or directory\n",
     {{"no", kAbsent}}},
    // A shell glob most often puts an input there: relief-find r.fa *.fa
    {"OutputHoldingSequenceIsRefused",
     {{"r.fa", kReference}, {"q.txt", kQueries}, {"b.fa", ">b\nACGT\n"}},
     {"r.fa", "q.txt", "-o", "b.fa"},
     2,
     "",
     "relief-find: the output b.fa looks like FASTA (it starts with '>'); not overwriting "
     "sequence data\n",
     {{"b.fa", ">b\nACGT\n"}}},
    {"OutputHoldingCompressedSequenceIsRefused",
     {{"r.fa", kReference}, {"q.txt", kQueries}, {"old.gz", gzipped(">b\nACGT\n")}},
     {"r.fa", "q.txt", "-o", "old.gz"},
     2,
     "",
     "relief-find: the output old.gz looks like gzip-compressed data (it starts with the gzip "
     "magic bytes); not overwriting sequence data\n",
     {{"old.gz", gzipped(">b\nACGT\n")}}},
    {"OutputOfTheLongestNameIsWritten",
     {{"r.fa", kReference}, {"q.txt", "GGATCC\n"}},
     {"r.fa", "q.txt", "-o", std::string(255, 'o')},
     0,
     "",
     "",
     {{std::string(255, 'o'), "chr10\t0\t6\t1\t0\t+\t.\nchr10\t8\t14\t1\t0\t+\t.\n"}}},
    {"OutputIsTheQueries",
     {{"r.fa", kReference}, {"q.txt", kQueries}},
     {"r.fa", "q.txt", "-o", "./q.txt"},
     2,
     "",
     "relief-find: the output ./q.txt would overwrite the queries q.txt\n",
     {{"q.txt", kQueries}}},

    // Usage errors.
    {"NegativeBudget",
     {},
     {"-k", "-1", "r.fa", "q.txt"},
     2,
     "",
     usage("-k needs a whole number of at least 0, not '-1'"),
     {}},
    {"BudgetNotANumber",
     {},
     {"-k", "two", "r.fa", "q.txt"},
     2,
     "",
     usage("-k needs a whole number of at least 0, not 'two'"),
     {}},
    {"MaxHitsZero",
     {},
     {"--max-hits", "0", "r.fa", "q.txt"},
     2,
     "",
     usage("--max-hits needs a whole number of at least 1, not '0'"),
     {}},
    {"MissingQueriesArgument", {}, {"r.fa"}, 2, "", usage("missing QUERIES"), {}},
    {"BothInputsStandardInput",
     {},
     {"-", "-"},
     2,
     "",
     usage("REFERENCE and QUERIES cannot both be - (standard input)"),
     {}},
    {"NoArguments", {}, {}, 2, "", usage("missing REFERENCE and QUERIES"), {}},
    {"ExtraArgument",
     {},
     {"r.fa", "q.txt", "more.txt"},
     2,
     "",
     usage("unexpected argument more.txt"),
     {}},
    {"UnknownOption",
     {},
     {"--mismatches", "1", "r.fa", "q.txt"},
     2,
     "",
     usage("unknown option --mismatches"),
     {}},
    {"MistypedOption",
     {},
     {"--both-strand", "r.fa", "q.txt"},
     2,
     "",
     usage("unknown option --both-strand; did you mean --both-strands?"),
     {}},
    {"OutputWithoutFile", {}, {"r.fa", "q.txt", "-o"}, 2, "", usage("-o needs a value"), {}},
    {"BudgetGivenTwice",
     {},
     {"-k", "1", "-k", "2", "r.fa", "q.txt"},
     2,
     "",
     usage("-k is given more than once"),
     {}},
    {"Help", {}, {"--help"}, 0, "usage: relief-find [options] REFERENCE QUERIES\n...", "", {}},
    {"Version", {}, {"--version"}, 0, "relief-find 1.0.0\n", "", {}},
};

// The fixture has no state of its own; the row is its parameter, so a new case is a new row in
// kCases and needs no other code.
class FindCli : public testing::TestWithParam<CliCase> {};

// "-" is standard input, for the reference or the queries.
TEST(FindInput, DashIsStandardInput) {
  ScratchDir dir;
  // Standard input has no file name to show a compression, so the gzipped reference can be
  // recognised there by its content alone.
  writeFile(dir / "r.fa.gz", gzipped(kReference));
  writeFile(dir / "q.txt", kQueries);
  // The first element spells out std::pair and the braces after it take that type. The second
  // member names the file fed to standard input, while "-" in the arguments marks which of the two
  // inputs it stands for.
  for (const auto& [args, input] : {std::pair{std::vector<std::string>{"-", "q.txt"}, "r.fa.gz"},
                                    {std::vector<std::string>{"r.fa.gz", "-"}, "q.txt"}}) {
    std::vector<std::string> argv{kFind, "-k", "1", "--both-strands"};
    argv.insert(argv.end(), args.begin(), args.end());
    const RunResult r = run(argv, dir.path(), input);
    EXPECT_EQ(r.status, 0) << r.err;
    // Both ways of feeding the inputs must give the same lines as the run on named files in the
    // BothStrands row.
    EXPECT_EQ(r.out, kBothStrands) << input;
  }
}

TEST_P(FindCli, Run) { runCliCase(kFind, GetParam()); }

// The row's name becomes part of the test's name, so GoogleTest needs it to be unique in the table
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FindCli, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A run ended by a signal, any whose default action ends the process,
// removes its temporary output, leaves the file it would have replaced as it
// was, and dies of the signal. The reference is a FIFO that nobody writes, so
// the run is caught after its output is opened, waiting for its input.
class FindSignal : public testing::TestWithParam<EndingSignal> {};

TEST_P(FindSignal, RemovesTheTemporaryOutputAndDiesOfIt) {
  ScratchDir dir;
  // A blocking open of a FIFO for reading waits until some process opens it for writing. No one
  // does here, so the run cannot finish before the signal arrives.
  ASSERT_EQ(mkfifo((dir / "r.fifo").c_str(), 0600), 0);
  writeFile(dir / "q.txt", kQueries);
  // The old content lets the last check tell a file left alone from one that was replaced, emptied
  // or removed.
  writeFile(dir / "out.bed", "old\n");
  // The process id is needed twice: it is part of the temporary file's name, and it says which
  // process gets the signal. In this test the name run hides the helper function of the same name.
  const pid_t run =
      startUntilPartialFiles({kFind, "r.fifo", "q.txt", "-o", "out.bed"}, dir.path(), 1);
  // For process 4321 the temporary name has to start with out.bed.partial-4321- and may end in
  // anything.
  const std::string temporary = "out.bed.partial-" + std::to_string(run) + "-";
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    // Anything in the folder besides the three files made above must be the run's temporary
    // output, so a stray file under another name fails the test too.
    if (name != "r.fifo" && name != "q.txt" && name != "out.bed") {
      // rfind with position 0 can match only at the very start, so a result of 0 means that the
      // name begins with the prefix.
      EXPECT_EQ(name.rfind(temporary, 0), 0u) << name;
    }
  }
  // The old output is read after this call, once the process has ended, so that the check sees
  // what the run left behind.
  expectSignalEndsItCleanly(run, GetParam().number, dir.path());
  EXPECT_EQ(slurp(dir / "out.bed"), "old\n");
}

// One test per signal in the list, so a signal that is handled wrongly shows up by its name.
INSTANTIATE_TEST_SUITE_P(Signals, FindSignal, testing::ValuesIn(endingSignals()),
                         [](const auto& info) { return std::string(info.param.name); });

// A read that fails part-way is an error, not the end of the file: here a
// line of 64 MiB in 40 MB of address space, the queries' or the reference's.
// Nothing is written.
TEST(FindInput, ReadThatRunsOutOfMemoryIsAnError) {
  ScratchDir dir;
  writeFile(dir / "r.fa", kReference);
  writeFile(dir / "q.txt", kQueries);
  // ulimit -v counts in KiB, so 40000 is about 41 million bytes. The first argument after the
  // script becomes $0, here the program, and the rest become $@; exec then puts the program in the
  // shell's place, under the same limit.
  const std::string limit = "ulimit -v 40000 && exec \"$0\" \"$@\"";
  // A sanitized build cannot start in so small an address space at all.
  if (run({"sh", "-c", limit, kFind, "r.fa", "q.txt"}, dir.path()).status != 0)
    GTEST_SKIP() << "relief-find does not run in 40 MB of address space";
  // 64 << 20 is 67,108,864 letters, more than the whole address space allowed, so the line cannot
  // be held in memory however the buffer grows. Being one letter repeated, it compresses to a
  // small file.
  const std::string huge(64 << 20, 'A');
  // Four good queries come before the huge line. A reader that took the failure for the end of the
  // file would answer those four and exit with 0, which the checks below would catch.
  writeFile(dir / "huge-q.txt.gz", kQueries + huge + "\n", true);
  // In the same way three complete records precede chr3, so a reference cut short there would
  // still look usable.
  writeFile(dir / "huge-r.fa.gz", kReference + ">chr3\n" + huge + "\n", true);
  // One input is huge at a time and the other is the small one already shown to work under the
  // limit, so a failure points to one reader.
  for (const auto& [reference, queries] :
       {std::pair{"r.fa", "huge-q.txt.gz"}, std::pair{"huge-r.fa.gz", "q.txt"}}) {
    SCOPED_TRACE(std::string(reference) + " " + queries);
    const RunResult r =
        run({"sh", "-c", limit, kFind, reference, queries, "-o", "out.bed"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "relief-find: out of memory\n");
    // Neither the finished output nor a temporary one may remain after the failure.
    EXPECT_FALSE(fs::exists(dir / "out.bed"));
    EXPECT_EQ(partialFileCount(dir.path()), 0);
  }
}

// The output for random references of several records (mixed case, wrapped
// lines, some with N) and random queries, against a scan of every window of
// every record on both strands: the same lines in the same order.
struct Record {
  // Names are drawn from a small set and can repeat within one reference, so a name alone does not
  // tell two records apart.
  std::string name;
  std::string bases;  // upper case
};

// Reverses the sequence as well as complementing it: AACG gives CGTT. It knows upper-case A, C, G
// and T; any other letter, such as N, stays as it is.
std::string complement(const std::string& s) {
  std::string r(s.rbegin(), s.rend());
  for (char& c : r) c = c == 'A' ? 'T' : c == 'C' ? 'G' : c == 'G' ? 'C' : c == 'T' ? 'A' : c;
  return r;
}

// The expected output, computed without an index: each query is laid on each window of each
// record, on both strands, and kept if at most k letters differ. Letters are compared as they
// stand, so queries must come in upper case, and an N in a record matches only an N in the query.
std::string scanAll(const std::vector<Record>& records, const std::vector<std::string>& queries,
                    int k) {
  using Line = std::tuple<std::string, std::size_t, std::size_t, char, std::size_t, std::string>;
  // Tuples compare member by member, which gives the output order: name by bytes (c10 before c2),
  // record, start, strand ('+' sorts before '-' in ASCII), query. The record's index keeps records
  // of the same name in file order. The text comes last and has no say, since record, start,
  // strand and query already differ between any two entries.
  std::vector<Line> lines;
  for (std::size_t q = 0; q < queries.size(); ++q) {
    const std::string& query = queries[q];
    const std::string other = complement(query);
    const std::size_t n = query.size();
    for (std::size_t r = 0; r < records.size(); ++r) {
      const std::string& bases = records[r].bases;
      // Written as a sum because the sizes are unsigned: with a query of 10 letters and a record
      // of 4, bases.size() - n would wrap to a huge number. As it stands, such a record gives no
      // window.
      for (std::size_t s = 0; s + n <= bases.size(); ++s)
        for (char strand : {'+', '-'}) {
          std::vector<std::size_t> offsets;
          // On the - strand the window is read from its end, against the complement of query
          // letter i, so that i still counts from the start of the query as given. For CAACGG,
          // other is CCGTTG; on the window CCGATG the letters at index 3 differ, A against T,
          // which is i = 2.
          for (std::size_t i = 0; i < n; ++i)
            if (strand == '+' ? bases[s + i] != query[i] : bases[s + n - 1 - i] != other[n - 1 - i])
              offsets.push_back(i);
          if (offsets.size() > static_cast<std::size_t>(k)) continue;
          // Starts count from 0 and the end is one past the last letter, while queries count from
          // 1: a query of 6 letters at s = 3 gives 3 and 9.
          std::string line = records[r].name + "\t" + std::to_string(s) + "\t" +
                             std::to_string(s + n) + "\t" + std::to_string(q + 1) + "\t" +
                             std::to_string(offsets.size()) + "\t" + strand + "\t";
          // Offsets are joined by commas in rising order, as i ran; an exact site gets "." in that
          // column instead.
          for (std::size_t j = 0; j < offsets.size(); ++j)
            line += (j ? "," : "") + std::to_string(offsets[j]);
          lines.emplace_back(records[r].name, r, s, strand, q, line + (offsets.empty() ? "." : ""));
        }
    }
  }
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const Line& line : lines) out += std::get<5>(line) + "\n";
  return out;
}

TEST(FindOutput, MatchesAScanOfEveryWindowOnBothStrands) {
  // The fixed seed makes each run draw the same cases, so a failure can be repeated. Adding or
  // moving a draw changes what follows it.
  std::mt19937 rng(7);
  std::size_t lines = 0;
  // N comes with every third round and k with the round modulo 4. As 3 and 4 share no factor,
  // twelve rounds meet each k from 0 to 3 once with N (rounds 0, 9, 6 and 3) and twice without.
  for (int round = 0; round < 12; ++round) {
    const bool with_n = round % 3 == 0;
    std::vector<Record> records;
    std::string fasta;
    for (int r = 0, count = 1 + static_cast<int>(rng() % 4); r < count; ++r) {
      // Twelve possible names for up to four records let names repeat, and c10 and c11 sort before
      // c2, which tests the byte order.
      Record record{"c" + std::to_string(rng() % 12), ""};
      // A length of 1 to 120 includes records shorter than a query, which can hold no site, and
      // records wrapped over several lines.
      const int length = 1 + static_cast<int>(rng() % 120);
      std::string file_bases;
      for (int i = 0; i < length; ++i) {
        const char c = with_n && rng() % 15 == 0 ? 'N' : "ACGT"[rng() % 4];
        record.bases += c;
        // About a third of the letters go to the file in lower case, while the scan's copy stays
        // in upper case: the program must find the same sites despite the case.
        file_bases += rng() % 3 ? c : static_cast<char>(c - 'A' + 'a');
      }
      // The text after the name is a description; it must not turn up in the output, where the
      // scan writes the name alone.
      fasta += ">" + record.name + " record " + std::to_string(r) + "\n";
      for (std::size_t at = 0; at < file_bases.size(); at += 50)
        fasta += file_bases.substr(at, 50) + "\n";
      records.push_back(record);
    }
    // This text serves only to cut queries from and is not written to a file. The '$' marks where
    // one record ends, so that a piece across it can be recognised.
    std::string joined;
    for (const Record& record : records) joined += record.bases + "$";
    std::vector<std::string> queries;
    std::string query_lines;
    const int k = round % 4;
    for (int q = 0; q < 30; ++q) {
      // At least k + 1 letters, because the program refuses shorter queries for a given k, as a
      // row above checks: k = 3 gives lengths from 4 to 13.
      const std::size_t n = static_cast<std::size_t>(k + 1 + static_cast<int>(rng() % 10));
      std::string query;
      // The size test also protects the modulus below: with equal sizes it would be zero, and with
      // a shorter text the unsigned difference would wrap.
      if (q % 2 && joined.size() > n) {  // a piece of the text, maybe across a record end
        query = joined.substr(rng() % (joined.size() - n), n);
        // A '$' has to go, since the program refuses it in a query; replacing it leaves a word
        // made from two records, which must not be reported as a site across the join. An N may
        // stay, as it then occurs in the reference too.
        for (char& c : query)
          if (c == '$' || (c == 'N' && rng() % 2)) c = "ACGT"[rng() % 4];
        // One letter is drawn anew, and in one case of four comes out as the same base, so pieces
        // differ from the text by about one substitution.
        query[rng() % n] = "ACGT"[rng() % 4];
      } else {
        for (std::size_t i = 0; i < n; ++i) query += "ACGT"[rng() % 4];
      }
      // Every fifth query becomes its own reverse complement, apart from the middle letter if n is
      // odd, so that one window can match on both strands: ACG with n = 6 gives ACG + CGT. The
      // length stays n, as (n + 1) / 2 + n / 2 = n.
      if (q % 5 == 0) query = query.substr(0, (n + 1) / 2) + complement(query.substr(0, n / 2));
      queries.push_back(query);
      std::string written = query;
      // Every third query is written in lower case, but the scan gets the upper-case form pushed
      // above.
      if (q % 3 == 0) std::transform(written.begin(), written.end(), written.begin(), ::tolower);
      query_lines += written + "\n";
    }
    ScratchDir dir;
    writeFile(dir / "r.fa", fasta);
    writeFile(dir / "q.txt", query_lines);
    const RunResult r =
        run({kFind, "-k", std::to_string(k), "--both-strands", "r.fa", "q.txt"}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string expected = scanAll(records, queries, k);
    // Comparing the whole text checks order and repeats as well as the sites themselves. On a
    // difference the message prints both inputs, enough to run the case by hand.
    ASSERT_EQ(r.out, expected) << "k=" << k << "\n" << fasta << query_lines;
    lines += static_cast<std::size_t>(std::count(expected.begin(), expected.end(), '\n'));
  }
  // Guards the test itself: if the random queries hardly matched anything, the rounds would
  // compare nearly empty outputs and prove little.
  EXPECT_GT(lines, 1000u);
}

}  // namespace
