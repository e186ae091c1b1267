// bigWig files read back by another reader, Debian's pyBigWig (through
// Debian's own python3), value by value.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "relief/tracks/bigwig-file.h"
#include "test-files.h"

namespace {

using namespace test_files;

// Writes bigWig files both by calling writeBigWig directly and through the program's --bigwig
// option, then checks what pyBigWig finds in them. readBack turns a file into a map from
// chromosome name to one integer per position, and the first two tests compare that map whole, so
// a missing, extra or shifted value fails. The last test looks at the zoom levels in the header
// instead of the values.
const std::string kRelief = RELIEF_BIN;
const fs::path kLambda = "/usr/share/doc/bowtie2/examples/reference/lambda_virus.fa.gz";

// Each chromosome of the file with its values, one per position.
std::map<std::string, std::vector<int>> readBack(const fs::path& file) {
  // Prints one line per chromosome, its name and then its values. A position without data comes
  // back from pyBigWig as NaN, on which int() raises, so a gap shows as a failed run.
  const char* script =
      "import sys, pyBigWig\n"
      "f = pyBigWig.open(sys.argv[1])\n"
      "for name, length in f.chroms().items():\n"
      "    print(name, *([int(v) for v in f.values(name, 0, length)] if length else []))\n";
  const RunResult r = run({"/usr/bin/python3", "-c", script, file.string()}, file.parent_path());
  // EXPECT, since ASSERT cannot be used in a function that returns a value; after a failure the
  // map holds whatever was printed.
  EXPECT_EQ(r.status, 0) << r.err << " (package python3-pybigwig)";
  std::map<std::string, std::vector<int>> chroms;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string name;
    fields >> name;
    // operator[] makes the entry even when no value follows, so a chromosome of length 0 is still
    // in the map.
    std::vector<int>& values = chroms[name];
    for (int v; fields >> v;) values.push_back(v);
  }
  return chroms;
}

struct Record {
  std::string name;
  std::vector<int> values;
};

// Neighbours always differ, so n values make n runs of one base: positions 999, 1000 and 1001 get
// 1, 3 and 4.
std::vector<int> alternating(int n) {
  std::vector<int> v(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) v[static_cast<std::size_t>(k)] = 1 + k % 3 + k / 1000;
  return v;
}

TEST(BigWigFile, ReadsBackAsTheSilhouetteOfEachRecord) {
  using Chroms = std::map<std::string, std::vector<int>>;
  const struct {
    const char* name;
    std::vector<Record> records;
    // A record without bases is missing here when another has some, but when none has any, all are
    // listed with no values.
    Chroms chroms;
  } cases[] = {
      {"one record", {{"chr1", {1, 1, 4, 4, 4, 2}}}, {{"chr1", {1, 1, 4, 4, 4, 2}}}},
      {"empty record left out",
       {{"a", {3}}, {"empty", {}}, {"b", {1, 2, 2, 7}}},
       {{"a", {3}}, {"b", {1, 2, 2, 7}}}},
      {"no bases at all", {{"a", {}}, {"b", {}}}, {{"a", {}}, {"b", {}}}},
      {"more runs than a batch",
       {{"long", alternating(200000)}, {"short", {5, 5}}},
       {{"long", alternating(200000)}, {"short", {5, 5}}}},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    std::vector<RecordSpan> spans;
    std::vector<int> silhouette;
    for (const Record& r : c.records) {
      // The start is the length gathered so far, so the span is taken before the values are
      // appended: a, empty and b get starts 0, 1, 1 and lengths 1, 0, 4.
      spans.push_back(
          {r.name, static_cast<int>(silhouette.size()), static_cast<int>(r.values.size())});
      silhouette.insert(silhouette.end(), r.values.begin(), r.values.end());
    }
    relief::ReplacingFile file((dir / "s.bw").string());
    writeBigWig(file, spans, silhouette.data());
    file.commit();
    EXPECT_EQ(readBack(dir / "s.bw"), c.chroms) << c.name;
  }
}

TEST(BigWigFile, ProgramWritesTheSilhouetteOfAGenome) {
  ASSERT_TRUE(fs::exists(kLambda)) << kLambda << " (package bowtie2-examples)";
  ScratchDir dir;
  const RunResult r = run({kRelief, "-q", "--both-strands", "--bigwig", "s.bw", kLambda.string(),
                           kLambda.string(), "out"},
                          dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<int> silhouette;
  std::istringstream lines(slurp(dir / "out"));
  // The plain output of the same run gives the expected values. Reading stops at the first thing
  // that is not a number, which the size check below would catch.
  for (int v; lines >> v;) silhouette.push_back(v);
  ASSERT_EQ(silhouette.size(), 48502u);
  EXPECT_EQ(readBack(dir / "s.bw"),
            (std::map<std::string, std::vector<int>>{{"gi|9626243|ref|NC_001416.1|", silhouette}}));
}

// The zoom levels a genome browser reads at a glance: as many as pyBigWig
// reports and as the README says, from a fine one to one that holds the
// whole genome in a few hundred bins, a screen's width, each 4 times coarser
// than the one before; the bins are read from the file's header.
TEST(BigWigFile, ZoomLevelsReachFromFineToTheWholeGenome) {
  const fs::path mg1655 = fs::path(ECOLI_REFERENCES) / "MG1655-K12.fasta.gz";
  const struct {
    fs::path genome;
    long length;
    int levels;
  } cases[] = {{mg1655, 4641652, 4}, {kLambda, 48502, 1}};
  // The count is at byte 6 and the 24-byte zoom headers start at byte 64, each beginning with its
  // bin size. Ten headers are read, so a larger count makes the script fail.
  const char* script =
      "import struct, sys, pyBigWig\n"
      "print(pyBigWig.open(sys.argv[1]).header()['nLevels'])\n"
      "head = open(sys.argv[1], 'rb').read(64 + 24 * 10)\n"
      "levels = struct.unpack_from('<H', head, 6)[0]\n"
      "print(*[struct.unpack_from('<I', head, 64 + 24 * k)[0] for k in range(levels)])\n";
  for (const auto& c : cases) {
    ASSERT_TRUE(fs::exists(c.genome)) << c.genome;
    ScratchDir dir;
    const RunResult r =
        run({kRelief, "-q", "--bigwig", "s.bw", c.genome.string(), c.genome.string(), "out"},
            dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const RunResult read = run({"/usr/bin/python3", "-c", script, "s.bw"}, dir.path());
    ASSERT_EQ(read.status, 0) << read.err << " (package python3-pybigwig)";
    std::istringstream lines(read.out);
    int levels = 0;
    lines >> levels;
    EXPECT_EQ(levels, c.levels) << c.genome;
    std::vector<long> bins;
    for (long bin; lines >> bin;) bins.push_back(bin);
    // ASSERT, since front() and back() below need at least one bin.
    ASSERT_EQ(bins.size(), std::size_t(c.levels)) << c.genome;
    EXPECT_LE(bins.front(), 200) << c.genome;
    for (std::size_t k = 1; k < bins.size(); ++k) EXPECT_EQ(bins[k], 4 * bins[k - 1]) << c.genome;
    // Together the bounds allow lambda's single level bins of 49 to 200 bases, and MG1655's finest
    // 73 to 200, its coarsest being 64 times that.
    EXPECT_GE(c.length / bins.back(), 200) << c.genome;
    EXPECT_LE(c.length / bins.back(), 1000) << c.genome;
  }
}

}  // namespace
