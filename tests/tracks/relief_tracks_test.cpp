// relief's repeat regions and picture on real inputs: the rRNA operons of
// E. coli K-12, and a renderer reading every plot.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "test-files.h"

namespace {

using namespace test_files;

const std::string kRelief = RELIEF_BIN;
const fs::path kMg1655 = fs::path(ECOLI_REFERENCES) / "MG1655-K12.fasta.gz";

struct Region {
  std::string chrom;
  long start, end;
};

std::vector<Region> readBed(const fs::path& path) {
  std::vector<Region> regions;
  std::istringstream lines(slurp(path));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    Region r;
    fields >> r.chrom >> r.start >> r.end;
    regions.push_back(r);
  }
  return regions;
}

// Every start of `word` or of its other strand in `text` (acgt only).
std::vector<long> bothStrandHits(const std::string& text, const std::string& word) {
  std::string other(word.rbegin(), word.rend());
  for (char& c : other) c = "tgca"[std::string("acgt").find(c)];
  std::vector<long> hits;
  for (const std::string& w : {word, other})
    for (std::size_t at = text.find(w); at != std::string::npos; at = text.find(w, at + 1))
      hits.push_back(static_cast<long>(at));
  return hits;
}

TEST(ReliefRepeats, Mg1655SelfFindsItsSevenRrnaOperons) {
  ASSERT_TRUE(fs::exists(kMg1655)) << kMg1655 << " (package ragout-examples)";
  ScratchDir dir;
  const RunResult r = run({kRelief, "-q", "--min-height", "300", "--merge-gap=1000", "--repeats",
                           "rep.bed", kMg1655.string(), kMg1655.string(), "out"},
                          dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<Region> regions = readBed(dir / "rep.bed");

  // Independently: each operon's 16S gene holds the universal primer site
  // 515F once, on one strand or the other.
  const RunResult genome =
      run({"sh", "-c", "zcat \"$0\" | grep -v '>' | tr -d '\\n' | tr A-Z a-z", kMg1655.string()},
          dir.path());
  ASSERT_EQ(genome.status, 0);
  const std::vector<long> primers = bothStrandHits(genome.out, "gtgccagcagccgcggtaa");
  ASSERT_EQ(primers.size(), 7u);

  std::set<std::size_t> operons;
  for (const long at : primers) {
    std::size_t k = 0;
    while (k < regions.size() && !(regions[k].start <= at && at < regions[k].end)) ++k;
    ASSERT_LT(k, regions.size()) << "no repeat region holds the 16S gene at " << at;
    operons.insert(k);
  }
  EXPECT_EQ(operons.size(), 7u) << "two operons in one region";
  // The operons (about 5 kb) are the only repeat regions longer than 4 kb;
  // the others are insertion elements and shorter repeats.
  for (std::size_t k = 0; k < regions.size(); ++k) {
    EXPECT_EQ(regions[k].chrom, "K-12-MG1655");
    const long length = regions[k].end - regions[k].start;
    EXPECT_EQ(length > 4000, operons.count(k) == 1) << regions[k].start << " length " << length;
    EXPECT_LT(length, 6000) << regions[k].start;
  }
}

// The width and height a PNG file states in its header.
std::pair<int, int> pngSize(const std::string& png) {
  const auto word = [&](std::size_t at) {
    int value = 0;
    for (std::size_t k = at; k < at + 4; ++k)
      value = value * 256 + static_cast<unsigned char>(png[k]);
    return value;
  };
  if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {0, 0};
  return {word(16), word(20)};
}

TEST(ReliefPlot, RendererReadsItAtItsStatedSize) {
  ASSERT_EQ(std::system("command -v rsvg-convert >/dev/null 2>&1"), 0)
      << "rsvg-convert is missing (package librsvg2-bin)";
  std::string long_target;
  for (int k = 0; k < 3000; ++k) long_target += "acgtacgtaaccggtt"[(k * 7 + k / 100) % 16];
  const struct {
    const char* name;
    std::string target;
  } cases[] = {{"empty", ""}, {"one base", "a"}, {"short", "acgtxxacgt"}, {"long", long_target}};
  for (const auto& c : cases) {
    ScratchDir dir;
    writeFile(dir / "r.fa", ">r\nACGTACGT" + long_target + "\n");
    writeFile(dir / "t.fa", ">t <&\"name\">\n" + c.target + "\n");
    const RunResult r = run({kRelief, "-q", "--repeats", "rep.bed", "--min-height", "4", "--plot",
                             "p.svg", "r.fa", "t.fa", "out"},
                            dir.path());
    ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
    const std::string svg = slurp(dir / "p.svg");
    EXPECT_NE(svg.find("width=\"1200\" height=\"440\""), std::string::npos) << c.name;
    EXPECT_NE(svg.find("Repeat silhouette of t against r"), std::string::npos) << c.name;
    const RunResult render = run({"rsvg-convert", "-o", "p.png", "p.svg"}, dir.path());
    EXPECT_EQ(render.status, 0) << c.name << ": " << render.err;
    EXPECT_EQ(pngSize(slurp(dir / "p.png")), std::make_pair(1200, 440)) << c.name;
  }
}

}  // namespace
