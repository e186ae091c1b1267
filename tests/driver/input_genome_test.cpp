// Real genomes handed to relief the ways they come: compressed as Debian
// ships them or otherwise, with Windows line ends, and one genome under
// several paths. Each way must give the files of the plain way, byte for
// byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compressed.h"
#include "fasta-records.h"
#include "test-files.h"

namespace {

using namespace test_files;

const std::string kRelief = RELIEF_BIN;
const fs::path kRagout = RAGOUT_EXAMPLES;
const fs::path kKlebsiella = KLEBSIELLA_GENOME;

// The files a run writes, in one string, for comparing runs.
std::string outputs(const fs::path& dir, const std::vector<std::string>& names) {
  std::string all;
  for (const std::string& name : names) all += "== " + name + "\n" + slurp(dir / name);
  return all;
}

// H. pylori SJM180 against itself under other paths to the same file: the
// target is the reference, so its pairs are the genome's repeat pairs, not
// its trivial match with itself and every pair twice.
TEST(OneGenomeUnderManyPaths, IsTheReferenceItself) {
  ScratchDir dir;
  const fs::path genome = kRagout / "H.Pylori/references/SJM180.fasta.gz";
  ASSERT_TRUE(fs::exists(genome)) << genome << " (package ragout-examples)";
  fs::copy_file(genome, dir / "g.fa.gz");
  fs::create_symlink("g.fa.gz", dir / "link.fa.gz");
  fs::create_hard_link(dir / "g.fa.gz", dir / "hard.fa.gz");
  const std::vector<std::string> options{"-q",      "--min-height", "300",  "--pairs",
                                         "p.bedpe", "--repeats",    "r.bed"};
  const auto runAgainst = [&](const std::string& target, const std::string& input) {
    std::vector<std::string> argv{kRelief};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.insert(argv.end(), {"g.fa.gz", target, "out"});
    const RunResult r = run(argv, dir.path(), input);
    EXPECT_EQ(r.status, 0) << target << ": " << r.err;
    return outputs(dir.path(), {"out", "p.bedpe", "r.bed"});
  };
  const std::string itself = runAgainst("g.fa.gz", "/dev/null");
  const std::string pairs = slurp(dir / "p.bedpe");
  EXPECT_EQ(std::count(pairs.begin(), pairs.end(), '\n'), 6) << pairs;
  for (const std::string target : {"./g.fa.gz", "link.fa.gz"})
    EXPECT_TRUE(runAgainst(target, "/dev/null") == itself) << target;
  EXPECT_TRUE(runAgainst("-", "g.fa.gz") == itself) << "standard input from the file";

  const RunResult r = run({kRelief, "-q", "--min-height", "300", "--out-dir", "d", "--tracks",
                           "pairs", "g.fa.gz", "hard.fa.gz"},
                          dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(slurp(dir / "d/hard.pairs.bedpe"), pairs);
}

// Klebsiella pneumoniae HS11286 as kleborate-examples ships it (xz), and
// the same bases gzip- and bzip2-compressed, against the plain file: the
// pairs and repeats of its largest plasmid, and every record of the genome
// scanned against that plasmid.
TEST(CompressedGenomes, ReadAsThePlainFile) {
  ScratchDir dir;
  ASSERT_TRUE(fs::exists(kKlebsiella)) << kKlebsiella << " (package kleborate-examples)";
  const RunResult plain =
      run({"sh", "-c", "xz -dc " + shellQuote(kKlebsiella.string()) + " > k.fna"}, dir.path());
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::string text = slurp(dir / "k.fna");
  writeFile(dir / "k.fna.gz", gzipped(text));
  writeFile(dir / "k.fna.bz2", bzip2Compressed(text));
  // The plasmid alone, plain, as a small reference.
  const RunResult plasmid = run(
      {"sh", "-c", "awk '/^>/ { keep = $1 == \">CP003223.1\" } keep' k.fna > p.fa"}, dir.path());
  ASSERT_EQ(plasmid.status, 0) << plasmid.err;

  const auto runOn = [&](const std::string& file) {
    std::string all;
    const RunResult one =
        run({kRelief, "-q", "--ref-record", "CP003223.1", "--target-record", "CP003223.1",
             "--min-height", "20", "--pairs", "p.bedpe", "--repeats", "r.bed", file, file, "out"},
            dir.path());
    EXPECT_EQ(one.status, 0) << file << ": " << one.err;
    const RunResult every = run({kRelief, "-q", "--all-records", "--min-height", "100", "--repeats",
                                 "all.bed", "p.fa", file, "all.wig"},
                                dir.path());
    EXPECT_EQ(every.status, 0) << file << ": " << every.err;
    return outputs(dir.path(), {"out", "p.bedpe", "r.bed", "all.wig", "all.bed"});
  };
  const std::string expected = runOn("k.fna");
  ASSERT_FALSE(slurp(dir / "p.bedpe").empty());
  // Every record of the genome, with its length.
  std::string sections;
  for (const TestRecord& record : readTestRecords((dir / "k.fna").string()))
    sections += record.name + " " + std::to_string(record.sequence.size()) + "\n";
  std::string read;
  const std::string wig = slurp(dir / "all.wig");
  std::size_t values = 0;
  for (std::size_t at = 0, end; at < wig.size(); at = end + 1) {
    end = wig.find('\n', at);
    const std::string line = wig.substr(at, end - at);
    if (line.rfind("fixedStep chrom=", 0) != 0) {
      ++values;
      continue;
    }
    if (!read.empty()) read += std::to_string(values) + "\n";
    read += line.substr(16, line.find(' ', 16) - 16) + " ";
    values = 0;
  }
  read += std::to_string(values) + "\n";
  EXPECT_EQ(read, sections);
  for (const std::string& file :
       {kKlebsiella.string(), std::string("k.fna.gz"), std::string("k.fna.bz2")})
    EXPECT_TRUE(runOn(file) == expected) << file;
}

// Windows line ends and ';' comment lines are no sequence: H. pylori SJM180
// written so gives the files of the genome as distributed. The two files
// share their name, which the pictures show.
TEST(WindowsLineEnds, GiveTheFilesOfTheGenomeAsDistributed) {
  ScratchDir dir;
  const fs::path genome = kRagout / "H.Pylori/references/SJM180.fasta.gz";
  ASSERT_TRUE(fs::exists(genome)) << genome << " (package ragout-examples)";
  const RunResult written = run(
      {"sh", "-c",
       "mkdir unix windows && zcat " + shellQuote(genome.string()) +
           " > unix/g.fa && { echo '; SJM180, with Windows line ends'; cat unix/g.fa; } | "
           "sed 's/$/\\r/' > windows/g.fa"},
      dir.path());
  ASSERT_EQ(written.status, 0) << written.err;
  ASSERT_NE(slurp(dir / "windows/g.fa").find("\r\n"), std::string::npos);
  const auto runOn = [&](const std::string& file) {
    const RunResult r = run({kRelief, "-q", "--min-height", "100", "--pairs", "p.bedpe",
                             "--repeats", "r.bed", "--plot", "s.svg", file, file, "out"},
                            dir.path());
    EXPECT_EQ(r.status, 0) << file << ": " << r.err;
    EXPECT_EQ(r.err, "");
    return outputs(dir.path(), {"out", "p.bedpe", "r.bed", "s.svg"});
  };
  const std::string unix = runOn("unix/g.fa");
  const std::string silhouette = slurp(dir / "out");
  EXPECT_EQ(std::size_t(std::count(silhouette.begin(), silhouette.end(), '\n')),
            readTestRecords((dir / "unix/g.fa").string()).front().sequence.size());
  EXPECT_TRUE(runOn("windows/g.fa") == unix);
}

}  // namespace
