// relief's repeat regions and picture on real inputs: the rRNA operons of
// E. coli K-12, a plasmid's plot, the demo's summary, and a renderer reading
// every plot.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fasta-records.h"
#include "svg-elements.h"
#include "test-files.h"

namespace {

using namespace test_files;

const std::string kRelief = RELIEF_BIN;
const fs::path kMg1655 = fs::path(ECOLI_REFERENCES) / "MG1655-K12.fasta.gz";
const fs::path kKlebsiella = fs::path(KLEBSIELLA_GENOMES) / "Klebs_HS11286.fna.xz";
const fs::path kCholerae = fs::path(RAGOUT_EXAMPLES) / "V.Cholerae/references";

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
    EXPECT_EQ(svg_elements::renderedSize(dir / "p.svg"), std::make_pair(1200, 440)) << c.name;
  }
}

// The issue as a user met it: a plasmid against itself, whose highest value
// (29) lies far below the threshold asked for.
TEST(ReliefPlot, ThresholdAboveTheDataLiesOnTheValueAxis) {
  ASSERT_TRUE(fs::exists(kKlebsiella)) << kKlebsiella << " (package kleborate-examples)";
  ScratchDir dir;
  ASSERT_EQ(run({"sh", "-c", "xzcat \"$0\" > k.fa", kKlebsiella.string()}, dir.path()).status, 0);
  const RunResult r =
      run({kRelief, "-q", "--ref-record", "CP003223.1", "--target-record", "CP003223.1",
           "--min-height", "300", "--plot", "p.svg", "k.fa", "k.fa", "out"},
          dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  double axis_top = 1e9, axis_bottom = -1e9, threshold = -1;
  for (const svg_elements::Element& e : svg_elements::readElements(slurp(dir / "p.svg"))) {
    if (e.name != "line") continue;
    if (e.is("axis")) {
      axis_top = std::min({axis_top, e.number("y1"), e.number("y2")});
      axis_bottom = std::max({axis_bottom, e.number("y1"), e.number("y2")});
    }
    if (e.is("threshold")) threshold = e.number("y1");
  }
  EXPECT_GE(threshold, axis_top);
  EXPECT_LE(threshold, axis_bottom);
}

// A pair of the BEDPE file: where its two copies lie.
struct BedpePair {
  std::string chrom1;
  long start1;
  std::string chrom2;
  long start2;
  long length;
  bool inverted;
};

std::vector<BedpePair> readBedpe(const fs::path& path) {
  std::vector<BedpePair> pairs;
  std::istringstream lines(slurp(path));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    BedpePair p;
    long end1, end2;
    std::string name, strand1, strand2;
    fields >> p.chrom1 >> p.start1 >> end1 >> p.chrom2 >> p.start2 >> end2 >> name >> p.length >>
        strand1 >> strand2;
    p.inverted = strand2 == "-";
    pairs.push_back(p);
  }
  return pairs;
}

// The records of a genome end to end: where each starts, by name, and the
// whole length.
struct Genome {
  std::vector<std::pair<std::string, long>> records;  // name and length, in file order
  std::map<std::string, long> start;
  long length = 0;
};

Genome genomeOf(const fs::path& path) {
  Genome g;
  for (const TestRecord& r : readTestRecords(path.string())) {
    g.records.emplace_back(r.name, static_cast<long>(r.sequence.size()));
    g.start[r.name] = g.length;
    g.length += static_cast<long>(r.sequence.size());
  }
  return g;
}

// The dot plot of whole genomes of several records, as the program draws it
// from its own pairs: the strip of records along each axis starts at the
// plot's corner, each record after the one before and as long as its share,
// and every pair of the BEDPE file lies where its records' places put it.
TEST(ReliefDotPlot, RecordsOfBothGenomesLieEndToEnd) {
  ASSERT_EQ(std::system("command -v rsvg-convert >/dev/null 2>&1"), 0)
      << "rsvg-convert is missing (package librsvg2-bin)";
  const struct {
    const char* name;
    fs::path reference, target;
    const char* min_height;
  } cases[] = {{"H1 against itself", kCholerae / "H1.fasta.gz", kCholerae / "H1.fasta.gz", "300"},
               {"H1 against O395", kCholerae / "O395.fasta.gz", kCholerae / "H1.fasta.gz", "1000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(fs::exists(c.reference)) << c.reference << " (package ragout-examples)";
    ScratchDir dir;
    const RunResult r =
        run({kRelief, "-q", "--all-records", "--min-height", c.min_height, "--pairs", "p.bedpe",
             "--dotplot", "d.svg", c.reference.string(), c.target.string(), "out.wig"},
            dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const Genome target = genomeOf(c.target), reference = genomeOf(c.reference);
    ASSERT_EQ(target.records.size(), 2u);
    ASSERT_EQ(reference.records.size(), 2u);
    const bool self = c.reference == c.target;

    const std::vector<svg_elements::Element> elements = svg_elements::readElements(slurp(dir / "d.svg"));
    EXPECT_EQ(svg_elements::renderedSize(dir / "d.svg"), std::make_pair(900, 900));
    EXPECT_EQ(svg_elements::outside(elements, {0, 0, 900, 900},
                                    [](const svg_elements::Element&) { return true; }),
              std::vector<std::string>{})
        << "outside the picture";
    const svg_elements::Box area = svg_elements::spanOf(elements, "axis");
    EXPECT_EQ(svg_elements::outside(elements, area,
                                    [](const svg_elements::Element& e) {
                                      return e.is("direct") || e.is("inverted") || e.is("boundary");
                                    }),
              std::vector<std::string>{})
        << "outside the plot";
    EXPECT_EQ(svg_elements::overlappingTexts(elements), std::vector<std::string>{});

    // The strips: the target's above the plot, left to right; the
    // reference's beside it, bottom to top.
    std::vector<svg_elements::Box> along_x, along_y;
    for (const svg_elements::Element& e : elements)
      if (e.name == "rect" && e.is("record")) {
        const svg_elements::Box b = svg_elements::boxOf(e);
        (b.bottom <= area.top ? along_x : along_y).push_back(b);
      }
    ASSERT_EQ(along_x.size(), target.records.size());
    ASSERT_EQ(along_y.size(), reference.records.size());
    double x = area.left, y = area.bottom;
    for (std::size_t k = 0; k < 2; ++k) {
      EXPECT_NEAR(along_x[k].left, x, 0.15) << "target record " << k;
      EXPECT_NEAR(along_x[k].right - along_x[k].left,
                  (area.right - area.left) * target.records[k].second / target.length, 0.15);
      x = along_x[k].right;
      EXPECT_NEAR(along_y[k].bottom, y, 0.15) << "reference record " << k;
      EXPECT_NEAR(along_y[k].bottom - along_y[k].top,
                  (area.bottom - area.top) * reference.records[k].second / reference.length, 0.15);
      y = along_y[k].top;
    }
    EXPECT_NEAR(x, area.right, 0.15);
    EXPECT_NEAR(y, area.top, 0.15);

    // Each pair at its place: its segment's middle where the middles of its
    // copies meet (drawn longer when short, moved inwards at the frame).
    std::vector<std::pair<double, double>> middles[2];  // direct, inverted
    for (const svg_elements::Element& e : elements)
      if (e.name == "path" && (e.is("direct") || e.is("inverted"))) {
        const auto points = svg_elements::pathPoints(e.get("d"));
        for (std::size_t k = 0; k + 1 < points.size(); k += 2)
          middles[e.is("inverted")].emplace_back((points[k].first + points[k + 1].first) / 2,
                                                 (points[k].second + points[k + 1].second) / 2);
      }
    const auto drawnAt = [&](bool inverted, double mx, double my) {
      const bool edge = std::min({mx - area.left, area.right - mx, my - area.top,
                                  area.bottom - my}) < 3;
      const double slack = edge ? 3 : 0.2;
      return std::any_of(middles[inverted].begin(), middles[inverted].end(), [&](const auto& m) {
        return std::abs(m.first - mx) < slack && std::abs(m.second - my) < slack;
      });
    };
    const std::vector<BedpePair> pairs = readBedpe(dir / "p.bedpe");
    ASSERT_GT(pairs.size(), 10u);
    const auto px_x = [&](double position) {
      return area.left + position / target.length * (area.right - area.left);
    };
    const auto px_y = [&](double position) {
      return area.bottom - position / reference.length * (area.bottom - area.top);
    };
    for (const BedpePair& p : pairs) {
      const double t = target.start.at(p.chrom1) + p.start1 + p.length / 2.0,
                   f = reference.start.at(p.chrom2) + p.start2 + p.length / 2.0;
      EXPECT_TRUE(drawnAt(p.inverted, px_x(t), px_y(f)))
          << p.chrom1 << ':' << p.start1 << " " << p.chrom2 << ':' << p.start2;
      if (self) {
        EXPECT_TRUE(drawnAt(p.inverted, px_x(f), px_y(t)))
            << "mirrored " << p.chrom1 << ':' << p.start1 << " " << p.chrom2 << ':' << p.start2;
      }
    }
  }
}

// The demo's closing line names the highest plateau where it starts, which
// the silhouette file tells independently: the first position holding the
// highest value.
TEST(ReliefDemo, SummaryNamesWhereTheHighestRepeatStarts) {
  ASSERT_TRUE(fs::exists(kMg1655)) << kMg1655 << " (package ragout-examples)";
  ScratchDir dir;
  const RunResult r = run({"bash", DEMO_SCRIPT, kRelief}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  std::smatch summary;
  ASSERT_TRUE(std::regex_search(r.out, summary,
                                std::regex(R"(the highest repeat, (\d+) bases, .*at (\d+))")))
      << r.out;
  int highest = 0;
  long where = -1, position = 0;
  std::istringstream values(slurp(dir / "demo" / "MG1655-self.silhouette"));
  for (int value; values >> value; ++position)
    if (value > highest) highest = value, where = position;
  EXPECT_EQ(std::stoi(summary[1]), highest);
  EXPECT_EQ(std::stol(summary[2]), where);
}

}  // namespace
