// Scans in parallel over one index, the word graph or the suffix array:
// every file, and what is printed, is the same for any number of threads. Labelled `threads`, so
// that the suite built with ThreadSanitizer runs these too.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "test-files.h"

namespace {

using namespace test_files;

const std::string kRelief = RELIEF_BIN;
const fs::path kRagout = RAGOUT_EXAMPLES;

// Every file of a folder by name, with its content.
std::map<std::string, std::string> filesOf(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir))
    files[entry.path().filename().string()] = slurp(entry.path());
  return files;
}

// Runs `argv` once per thread count, each into a fresh folder `out` of its
// own, and expects the same files and standard output from each.
void expectSameForAnyThreadsOver(const fs::path& dir, std::vector<std::string> argv) {
  std::map<std::string, std::string> first_files;
  std::string first_out;
  for (const char* threads : {"1", "2", "4"}) {
    SCOPED_TRACE(std::string("--threads ") + threads);
    fs::remove_all(dir / "out");
    fs::create_directory(dir / "out");
    std::vector<std::string> with = argv;
    with.insert(with.begin() + 1, {"--threads", threads});
    const RunResult r = run(with, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto files = filesOf(dir / "out");
    if (first_files.empty()) {
      first_files = files;
      first_out = r.out;
      ASSERT_FALSE(files.empty());
      continue;
    }
    EXPECT_EQ(r.out, first_out);
    ASSERT_EQ(files.size(), first_files.size());
    for (const auto& [name, content] : files)
      EXPECT_TRUE(content == first_files[name]) << name << " differs from the run with one thread";
  }
}

// The same over the word graph and over the suffix array.
void expectSameForAnyThreads(const fs::path& dir, const std::vector<std::string>& argv) {
  for (const char* index : {"graph", "suffix-array"}) {
    SCOPED_TRACE(std::string("--index ") + index);
    std::vector<std::string> with = argv;
    with.insert(with.begin() + 1, {"--index", index});
    expectSameForAnyThreadsOver(dir, with);
  }
}

std::string randomSequence(std::mt19937& rng, std::size_t length) {
  std::string s(length, 'a');
  for (char& c : s) c = "acgt"[rng() % 4];
  return s;
}

// Targets of several records made of pieces of the reference, some of them
// on the other strand's letters, of different sizes so that they finish in
// another order than they start.
TEST(ParallelScans, ManyTargetsOfManyRecords) {
  ScratchDir dir;
  std::mt19937 rng(51);
  const std::string genome = randomSequence(rng, 60000);
  std::string reference;
  for (int k = 0; k < 3; ++k)
    reference += ">chr" + std::to_string(k) + "\n" + genome.substr(k * 15000, 30000) + "\n";
  writeFile(dir / "ref.fa", reference);
  std::vector<std::string> argv{kRelief,
                                "--all-records",
                                "--both-strands",
                                "--out-dir",
                                "out",
                                "--tracks",
                                "repeats,bedgraph,plot,pairs,bigwig,dotplot",
                                "--min-height",
                                "20",
                                "ref.fa",
                                "ref.fa"};
  for (int t = 0; t < 6; ++t) {
    std::string target;
    const int records = 1 + static_cast<int>(rng() % 5);
    for (int k = 0; k < records; ++k) {
      std::string sequence;
      const std::size_t length = 2000 + rng() % (t % 2 ? 40000 : 4000);
      while (sequence.size() < length)
        sequence += rng() % 4 ? genome.substr(rng() % 50000, 1 + rng() % 3000)
                              : randomSequence(rng, 1 + rng() % 200);
      target += ">t" + std::to_string(t) + "_" + std::to_string(k) + "\n" + sequence + "\n";
    }
    const std::string name = "t" + std::to_string(t) + ".fa";
    writeFile(dir / name, target);
    argv.push_back(name);
  }
  expectSameForAnyThreads(dir.path(), argv);
}

TEST(ParallelScans, DraftOf183ContigsAgainstItself) {
  ScratchDir dir;
  const fs::path draft = kRagout / "H.Pylori/SJM180_contigs.fasta.gz";
  ASSERT_TRUE(fs::exists(draft)) << draft << " (package ragout-examples)";
  expectSameForAnyThreads(dir.path(), {kRelief, "--all-records", "--min-height=100", "--repeats",
                                       "out/r.bed", "--bedgraph", "out/s.bedgraph", "--plot",
                                       "out/p.svg", draft.string(), draft.string(), "out/s.wig"});
}

}  // namespace
