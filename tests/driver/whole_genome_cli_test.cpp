// relief over whole genomes and collections as its users run it: each row is
// a set of input files, a command line, and what must come out of it (exit
// status, both output streams, the files left behind).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "cli-case.h"
#include "compressed.h"
#include "test-files.h"

namespace {

using namespace test_files;

const std::string kRelief = RELIEF_BIN;

std::string usage(const std::string& message) {
  return "relief: " + message + "\nTry 'relief --help'\n";
}

std::string wig(const std::string& chrom, const std::string& values) {
  return "fixedStep chrom=" + chrom + " start=1 step=1\n" + values;
}

// Two records with words in common; each 't' is followed by the end of a
// record somewhere, and nothing follows a record's end.
const std::string kTwo = ">a x\nACGTACGT\n>b\nacgtt\n";
const std::string kTwoSelf = wig("a", "4\n4\n4\n4\n4\n4\n4\n4\n") + wig("b", "4\n4\n4\n4\n1\n");
const std::string kEight = ">r\nacgtacgt\n";
const std::string kSummaryHeader =
    "reference\ttarget\ttarget_length\tregions\tcovered_bases\thighest\thighest_record\t"
    "highest_position\n";

const CliCase kCases[] = {
    {"AllRecordsOfAFileAgainstItself",
     {{"r.fa", kTwo}},
     {"--all-records", "r.fa", "r.fa", "out", "--records", "rec.tsv", "--repeats", "rep.bed",
      "--bedgraph", "bg"},
     0,
     "Done reading the r.fa\nReference r.fa: 2 records, 13 bases\nWord graph built\n"
     "Target r.fa: 2 records, 13 bases; wrote out, rec.tsv, rep.bed, bg\n",
     "",
     {{"out", kTwoSelf},
      {"rec.tsv",
       "a\t0\t4\t4\t3\na\t3\t4\t1\t4\na\t4\t8\t4\t3\na\t7\t8\t1\t4\n"
       "b\t0\t4\t4\t3\nb\t3\t4\t1\t4\nb\t4\t5\t1\t4\n"},
      {"rep.bed", "a\t0\t8\trepeat_1_h4\t4\t.\nb\t0\t5\trepeat_2_h4\t4\t.\n"},
      {"bg",
       "track type=bedGraph name=\"relief r\" description=\"repeat silhouette of r against "
       "itself\"\na\t0\t8\t4\nb\t0\t4\t4\nb\t4\t5\t1\n"}}},
    // A record without sequence adds nothing to the reference, even first.
    {"EmptyRecordsAreLeftOutWithAWarning",
     {{"e.fa", ">e\n>a\nacgtacgt\n"}, {"t.fa", ">t\nacgtt\n>u\n\n>v\nacgnntac\n"}},
     {"-q", "--all-records", "e.fa", "t.fa", "out"},
     0,
     "",
     "relief: warning: record e of e.fa holds no sequence\n"
     "relief: warning: record u of t.fa holds no sequence\n",
     {{"out", wig("t", "4\n4\n4\n4\n1\n") + wig("v", "3\n3\n3\n1\n1\n1\n2\n2\n")}}},
    {"ARecordWithoutHeaderIsNamedByItsFile",
     {{"r.fa", kTwo}, {"bare.fa", "acgtacgt\n"}},
     {"-q", "--all-records", "r.fa", "bare.fa", "-"},
     0,
     wig("bare.fa", "4\n4\n4\n4\n4\n4\n4\n4\n"),
     "",
     {}},
    // What a run of one record checks and tells holds for every record too.
    {"AllRecordsWritesATrackToStandardOutput",
     {{"r.fa", kTwo}},
     {"-q", "--all-records", "--repeats", "-", "r.fa", "r.fa", "out"},
     0,
     "a\t0\t8\trepeat_1_h4\t4\t.\nb\t0\t5\trepeat_2_h4\t4\t.\n",
     "",
     {{"out", kTwoSelf}, {"-", kAbsent}}},
    // Every record is used, so each must be told by its header.
    {"AllRecordsRefusesRepeatedHeaders",
     {{"r.fa", ">a\nacgt\n>a\nacgtacgt\n>b\nacgtt\n"}},
     {"-q", "--all-records", "r.fa", "r.fa", "out"},
     1,
     "",
     "relief: r.fa repeats header lines, so its records cannot be told apart: '>a' 2 times\n",
     {{"out", kAbsent}}},
    {"AllRecordsRefusesRepeatedHeadersOfTheTarget",
     {{"r.fa", kTwo}, {"t.fa", ">t\nacgt\n>u\nac\n>t\nacgtacgt\n>u\ng\n"}},
     {"-q", "--all-records", "r.fa", "t.fa", "out"},
     1,
     "",
     "relief: t.fa repeats header lines, so its records cannot be told apart: '>t' 2 times, "
     "'>u' 2 times\n",
     {{"out", kAbsent}}},
    {"AllRecordsOfAnEmptyReferenceIsAnError",
     {{"e.fa", ">e\n>f\n"}, {"t.fa", kTwo}},
     {"-q", "--all-records", "e.fa", "t.fa", "out"},
     1,
     "",
     "relief: the reference e.fa holds no sequence\n",
     {{"out", kAbsent}}},
    // A target that is the reference file was warned of as the reference.
    {"WarningsOfTheReferenceFileAreGivenOnce",
     {{"w.fa", ">r\nACGTACGT\n>u\n\n>p\nMVLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHF\n"}},
     {"-q", "--all-records", "w.fa", "./w.fa", "out"},
     0,
     "",
     "relief: warning: record u of w.fa holds no sequence\n"
     "relief: warning: w.fa looks like protein: 43% of its letters are a, c, g, t, u or n\n",
     {}},
    {"WarningsOfTheReferenceFileAreGivenOnceInAnOutDir",
     {{"w.fa", ">r\nACGTACGT\n>u\n\n>p\nMVLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHF\n"}},
     {"-q", "--all-records", "--out-dir", "d", "w.fa", "w.fa"},
     0,
     "",
     "relief: warning: record u of w.fa holds no sequence\n"
     "relief: warning: w.fa looks like protein: 43% of its letters are a, c, g, t, u or n\n",
     {}},
    {"OutDirRefusesToOverwriteSequenceData",
     {{"r.fa", kEight}, {"d/r.silhouette", ">x\nacgt\n"}},
     {"-q", "--out-dir", "d", "r.fa", "r.fa"},
     2,
     "",
     "relief: the silhouette d/r.silhouette looks like FASTA (it starts with '>'); not "
     "overwriting sequence data\n",
     {{"d/r.silhouette", ">x\nacgt\n"}}},
    {"RecordsOfOneNameCannotBeToldApart",
     {{"r.fa", kTwo}, {"dup.fa", ">c\nacgt\n>c other\nacgt\n"}},
     {"-q", "--all-records", "r.fa", "dup.fa", "out"},
     1,
     "",
     "relief: dup.fa holds two records named c ('>c' and '>c other'), which the outputs could "
     "not tell apart\n",
     {{"out", kAbsent}}},

    // One graph for many targets; the reference file is read once.
    {"OutDirWithTracks",
     {{"r.fa", kEight}, {"t.fa.gz", gzipped(">t\nacgtt\n")}},
     {"--out-dir", "new/dir", "--tracks=bedgraph,repeats", "r.fa", "r.fa", "t.fa.gz"},
     0,
     "Done reading the r.fa\nReference r.fa: record r, 8 bases\nWord graph built\n"
     "Target r.fa: record r, 8 bases; wrote new/dir/r.silhouette, new/dir/r.repeats.bed, "
     "new/dir/r.bedgraph\n"
     "Target t.fa.gz: record t, 5 bases; wrote new/dir/t.silhouette, new/dir/t.repeats.bed, "
     "new/dir/t.bedgraph\n",
     "",
     {{"new/dir/r.silhouette", "4\n4\n4\n4\n4\n4\n4\n4\n"},
      {"new/dir/t.silhouette", "4\n4\n4\n4\n1\n"},
      {"new/dir/t.repeats.bed", "t\t0\t5\trepeat_1_h4\t4\t.\n"},
      {"new/dir/r.svg", kAbsent}}},
    // A summary row per target, named by the files without their extensions;
    // its regions are those of --min-height whether or not they are kept.
    {"OutDirWithSummaries",
     {{"r.fa", kEight}, {"t.fa.gz", gzipped(">t\nacgtt\n")}, {"e.fa", ">empty\n"}},
     {"-q", "--out-dir", "d", "--tracks=summary", "--min-height=2", "r.fa", "t.fa.gz", "e.fa"},
     0,
     "",
     "relief: warning: e.fa holds no sequence\n",
     {{"d/t.summary.tsv", kSummaryHeader + "r\tt\t5\t1\t4\t4\tt\t0\n"},
      {"d/e.summary.tsv", kSummaryHeader + "r\te\t0\t0\t0\t.\t.\t.\n"},
      {"d/t.repeats.bed", kAbsent}}},
    {"OutDirStemsMustDiffer",
     {{"r.fa", kEight}},
     {"--out-dir", "d", "r.fa", "r.fa", "sub/r.fasta.gz"},
     2,
     "",
     "relief: the targets r.fa and sub/r.fasta.gz would both write d/r.silhouette\n",
     {{"d", kAbsent}}},
    {"OutDirStemMayNotBeEmpty",
     {{"r.fa", kEight}, {".fa", kEight}},
     {"--out-dir", "d", "r.fa", ".fa"},
     2,
     "",
     "relief: the target .fa leaves no name for its files in d once its extension is taken off\n",
     {{"d", kAbsent}}},
    {"OutDirOutputMayNotOverwriteAnInput",
     {{"d/t.silhouette", kEight}, {"t.fa", kEight}},
     {"--out-dir", "d", "d/t.silhouette", "t.fa"},
     2,
     "",
     "relief: the silhouette d/t.silhouette would overwrite the reference d/t.silhouette\n",
     {{"d/t.silhouette", kEight}}},
    {"OutDirMissingTargetIsToldBeforeAnyWork",
     {{"r.fa", kEight}},
     {"--out-dir", "d", "r.fa", "r.fa", "absent.fa"},
     1,
     "",
     "relief: cannot read FASTA file absent.fa: No such file or directory\n",
     {{"d", kAbsent}}},
    // Every target is looked at before the first is scanned; none is written.
    {"OutDirFastqTargetIsToldBeforeAnyWork",
     {{"r.fa", kEight}, {"reads.fq", "@r1\nACGT\n+\nIIII\n"}},
     {"--out-dir", "d", "r.fa", "r.fa", "reads.fq"},
     1,
     "",
     "relief: cannot read FASTA file reads.fq: it looks like FASTQ (it starts with '@')\n",
     {{"d", kAbsent}}},
    {"OutDirCompressedGenBankTargetIsToldBeforeAnyWork",
     {{"r.fa", kEight}, {"t.gb.gz", gzipped("LOCUS       X1    8 bp    DNA\n")}},
     {"--out-dir", "d", "r.fa", "r.fa", "t.gb.gz"},
     1,
     "",
     "relief: cannot read FASTA file t.gb.gz: it looks like GenBank (it starts with 'LOCUS')\n",
     {{"d", kAbsent}}},
    {"OutDirEmptyTargetIsToldBeforeAnyWork",
     {{"r.fa", kEight}, {"t.fa", ""}},
     {"--out-dir", "d", "r.fa", "r.fa", "t.fa"},
     1,
     "",
     "relief: the target t.fa is empty\n",
     {{"d", kAbsent}}},
    {"OutDirTargetCompressedTwiceIsToldBeforeAnyWork",
     {{"r.fa", kEight}, {"t.fa.gz", gzipped(gzipped(kEight))}},
     {"--out-dir", "d", "r.fa", "r.fa", "t.fa.gz"},
     1,
     "",
     "relief: cannot read FASTA file t.fa.gz: its gzip content is itself gzip-compressed\n",
     {{"d", kAbsent}}},
    {"OutDirFolderAsTargetIsToldBeforeAnyWork",
     {{"r.fa", kEight}, {"sub/t.fa", kEight}},
     {"--out-dir", "d", "r.fa", "r.fa", "sub"},
     1,
     "",
     "relief: cannot read FASTA file sub: Is a directory\n",
     {{"d", kAbsent}}},
    {"OutDirReadsXzAndBzip2Targets",
     {{"r.fa", kEight},
      {"t.fna.xz", test_files::xzCompressed(">t\nacgtt\n")},
      {"u.fa.bz2", test_files::bzip2Compressed(">u\nacgtt\n")}},
     {"-q", "--out-dir", "d", "r.fa", "t.fna.xz", "u.fa.bz2"},
     0,
     "",
     "",
     {{"d/t.silhouette", "4\n4\n4\n4\n1\n"}, {"d/u.silhouette", "4\n4\n4\n4\n1\n"}}},

    // A file of several records needs --all-records or a record option with
    // --out-dir, or all but one of its records would go unseen.
    {"OutDirTargetOfSeveralRecordsNeedsAChoice",
     {{"r.fa", kEight}, {"t.fa", kTwo}},
     {"-q", "--out-dir", "d", "r.fa", "r.fa", "t.fa"},
     1,
     "",
     "relief: t.fa holds 2 records: add --all-records to scan every one, or --target-record NAME "
     "to choose one\n",
     {{"d/r.silhouette", "4\n4\n4\n4\n4\n4\n4\n4\n"}, {"d/t.silhouette", kAbsent}}},
    {"OutDirReferenceOfSeveralRecordsNeedsAChoice",
     {{"r.fa", kTwo}, {"t.fa", kEight}},
     {"-q", "--out-dir", "d", "r.fa", "t.fa"},
     1,
     "",
     "relief: r.fa holds 2 records: add --all-records to use every one, or --ref-record NAME "
     "to choose one\n",
     {{"d/t.silhouette", kAbsent}}},
    {"OutDirRecordsChosenByName",
     {{"r.fa", kTwo}, {"t.fa", ">t\nacgtt\n>b\nacgt\n"}},
     {"-q", "--out-dir", "d", "--ref-record", "a", "--target-record", "b", "r.fa", "t.fa"},
     0,
     "",
     "",
     {{"d/t.silhouette", "4\n4\n4\n4\n"}}},
    {"OutDirRefusesRepeatedHeaders",
     {{"r.fa", kEight}, {"t.fa", ">t\nacgt\n>t\nacgtt\n"}},
     {"-q", "--out-dir", "d", "--target-record", "t", "r.fa", "t.fa"},
     1,
     "",
     "relief: t.fa repeats header lines, so its records cannot be told apart: '>t' 2 times\n",
     {{"d/t.silhouette", kAbsent}}},
    // The reference by another path is the reference: its own pairs, once
    // each, and not its trivial match with itself.
    {"OutDirTargetThatIsTheReferenceByAnotherPath",
     {{"r.fa", ">chr1\nacccgtaatgcctttccctaacagagtttccgtaatgcctttccctaacagagg\n"}},
     {"--out-dir", "d", "--min-height", "20", "--tracks", "pairs", "r.fa", "./r.fa"},
     0,
     "Done reading the r.fa\nReference r.fa: record chr1, 54 bases\nWord graph built\n"
     "Target ./r.fa: record chr1, 54 bases; wrote d/r.silhouette, d/r.pairs.bedpe\n",
     "",
     {{"d/r.pairs.bedpe", "chr1\t2\t26\tchr1\t29\t53\tpair_1\t24\t+\t+\n"}}},

    // What cannot be asked together.
    {"OutDirTakesNoSingleFiles",
     {},
     {"--out-dir", "d", "--plot", "p.svg", "r.fa", "t.fa"},
     2,
     "",
     usage("--plot names one file; with --out-dir ask for it with --tracks (repeats, bedgraph, "
           "plot, pairs, bigwig, dotplot, summary)"),
     {}},
    {"OutDirTakesNoSingleSummary",
     {},
     {"--out-dir", "d", "--summary", "s.tsv", "r.fa", "t.fa"},
     2,
     "",
     usage("--summary names one file; with --out-dir ask for it with --tracks (repeats, "
           "bedgraph, plot, pairs, bigwig, dotplot, summary)"),
     {}},
    {"OutDirTakesNoRecordsFile",
     {},
     {"--out-dir", "d", "--records", "rec", "r.fa", "t.fa"},
     2,
     "",
     usage("--records names one file and cannot be used with --out-dir"),
     {}},
    {"OutDirNeedsATarget", {}, {"--out-dir", "d", "r.fa"}, 2, "", usage("missing TARGET"), {}},
    {"TracksNeedAnOutDir",
     {},
     {"--tracks", "plot", "r.fa", "t.fa", "out"},
     2,
     "",
     usage("--tracks names the files of --out-dir; without it, name each file with --repeats, "
           "--bedgraph, --plot, --pairs, --bigwig, --dotplot or --summary"),
     {}},
    {"TracksOfAnUnknownKind",
     {},
     {"--tracks", "plot,wig", "--out-dir", "d", "r.fa", "t.fa"},
     2,
     "",
     usage("--tracks takes a comma list of repeats, bedgraph, plot, pairs, bigwig, dotplot and "
           "summary, not 'wig'"),
     {}},
    {"AllRecordsWithARecordName",
     {},
     {"--all-records", "--target-record", "chr1", "r.fa", "t.fa", "out"},
     2,
     "",
     usage("--all-records uses every record; leave out --target-record"),
     {}},
    {"RecordsWithThreads",
     {},
     {"--records", "rec", "--threads", "2", "r.fa", "t.fa", "out"},
     2,
     "",
     usage("--records is written as the repeats are found and needs --threads 1"),
     {}},
    {"ThreadsNotANumber",
     {},
     {"--threads=four", "r.fa", "t.fa", "out"},
     2,
     "",
     usage("--threads needs a whole number of at least 1, not 'four'"),
     {}},
};

class WholeGenomeCli : public testing::TestWithParam<CliCase> {};

TEST_P(WholeGenomeCli, Run) { runCliCase(kRelief, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, WholeGenomeCli, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// On a terminal (here a pseudo-terminal of script(1)) the progress line is
// drawn on standard error and redrawn in place; with -q, nothing is.
TEST(ProgressLine, IsDrawnOnATerminalAndNotWhenQuiet) {
  ScratchDir dir;
  writeFile(dir / "r.fa", ">r\n" + std::string(200000, 'a') + "cgt\n");
  writeFile(dir / "t.fa", ">t\n" + std::string(150000, 'a') + "\n");
  for (const bool quiet : {false, true}) {
    SCOPED_TRACE(quiet ? "quiet" : "not quiet");
    const std::string command =
        shellQuote(kRelief) + (quiet ? " -q" : "") + " --all-records --out-dir out r.fa r.fa t.fa";
    const RunResult r = run({"script", "-qec", command, "/dev/null"}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string screen = r.out;  // both streams, as the terminal got them
    EXPECT_EQ(screen.find("\rbuilding the word graph of 0.2 Mb\033[K") != std::string::npos, !quiet)
        << screen;
    // How far each redraw got depends on the machine's pace.
    const std::size_t scanning = screen.find("\rscanning ");
    EXPECT_EQ(scanning != std::string::npos && screen.find('%', scanning) != std::string::npos,
              !quiet)
        << screen;
    EXPECT_EQ(screen.find('\033') == std::string::npos, quiet) << screen;
    if (!quiet) {
      // The first target's scan is drawn as it starts, so its message
      // follows an erased line; the second's may follow straight on.
      EXPECT_NE(screen.find("\033[KTarget r.fa: 1 record, 200003 bases; wrote out/r.silhouette"),
                std::string::npos)
          << "a message starts where the erased progress line stood:\n"
          << screen;
      const std::string erase = "\033[K";
      for (std::size_t at = screen.find("Target "); at != std::string::npos;
           at = screen.find("Target ", at + 1))
        EXPECT_TRUE(
            screen[at - 1] == '\n' ||
            (at >= erase.size() && screen.compare(at - erase.size(), erase.size(), erase) == 0))
            << "a message runs on from a progress line:\n"
            << screen;
    }
  }
}

namespace {

// With many targets a FIFO is not opened before its turn: the writer's
// bytes are read once, by the reading proper. The reference takes a while to
// read and index, so that a writer would be long gone by the time of a
// second opening.
TEST(OutDirInput, FifoTargetIsReadOnce) {
  ScratchDir dir;
  std::string genome = ">g\n";
  unsigned state = 7;
  for (int k = 0; k < 400000; ++k) genome += "acgt"[(state = state * 1103515245u + 12345u) >> 30];
  writeFile(dir / "g.fa", genome + "\n");
  writeFile(dir / "copy.fa", ">t\n" + genome.substr(1000, 3000) + "\n");
  ASSERT_EQ(mkfifo((dir / "t.fa").c_str(), 0600), 0);
  const std::string writer = "cat copy.fa > t.fa &";
  const RunResult r =
      run({"sh", "-c", writer + " exec timeout 60 \"$0\" \"$@\"", kRelief, "-q", "--out-dir", "d",
           "g.fa", "t.fa"},
          dir.path());
  // A writer still waiting for a reader is let go.
  const int release = open((dir / "t.fa").c_str(), O_RDONLY | O_NONBLOCK);
  if (release >= 0) close(release);
  ASSERT_EQ(r.status, 0) << r.err;
  const RunResult file = run({kRelief, "-q", "g.fa", "copy.fa", "t.out"}, dir.path());
  ASSERT_EQ(file.status, 0) << file.err;
  EXPECT_FALSE(slurp(dir / "t.out").empty());
  EXPECT_TRUE(slurp(dir / "d/t.silhouette") == slurp(dir / "t.out"));
}

// "-" as a target is standard input, its files named stdin.
TEST(OutDirInput, DashIsStandardInput) {
  ScratchDir dir;
  writeFile(dir / "r.fa", kEight);
  writeFile(dir / "t.fa.gz", ">t\nacgtt\n", true);
  const RunResult r = run({kRelief, "--out-dir", "d", "r.fa", "r.fa", "-"}, dir.path(), "t.fa.gz");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "Done reading the r.fa\nReference r.fa: record r, 8 bases\nWord graph built\n"
            "Target r.fa: record r, 8 bases; wrote d/r.silhouette\n"
            "Target -: record t, 5 bases; wrote d/stdin.silhouette\n");
  EXPECT_EQ(slurp(dir / "d/stdin.silhouette"), "4\n4\n4\n4\n1\n");
}

}  // namespace
