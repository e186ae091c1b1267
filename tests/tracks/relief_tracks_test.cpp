// relief's repeat regions and picture on real inputs: the rRNA operons of
// E. coli K-12, a plasmid's plot, the demo's summary, a pair's summary row,
// and a renderer reading every plot.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fasta-records.h"
#include "record-marks.h"
#include "svg-elements.h"
#include "test-files.h"

namespace {

using namespace test_files;

const std::string kRelief = RELIEF_BIN;
const fs::path kMg1655 = fs::path(ECOLI_REFERENCES) / "MG1655-K12.fasta.gz";
const fs::path kKlebsiella = fs::path(KLEBSIELLA_GENOMES) / "Klebs_HS11286.fna.xz";
const fs::path kCholerae = fs::path(RAGOUT_EXAMPLES) / "V.Cholerae/references";
const fs::path kDraft = fs::path(RAGOUT_EXAMPLES) / "S.Aureus/usa300_contigs.fasta.gz";
const fs::path kLambda = "/usr/share/doc/bowtie2/examples/reference/lambda_virus.fa.gz";

using svg_elements::Box;
using svg_elements::Element;

std::vector<Element> elementsOf(const fs::path& svg) {
  return svg_elements::readElements(slurp(svg));
}

// What every picture keeps to: drawn at its size, nothing outside it, no
// text on another.
void expectLaidOut(const fs::path& svg, int width, int height) {
  const std::vector<Element> all = elementsOf(svg);
  EXPECT_EQ(svg_elements::renderedSize(svg), std::make_pair(width, height));
  EXPECT_EQ(svg_elements::outside(all, {0, 0, double(width), double(height)},
                                  [](const Element&) { return true; }),
            std::vector<std::string>{})
      << "outside the picture";
  EXPECT_EQ(svg_elements::overlappingTexts(all), std::vector<std::string>{});
}

// The texts of a picture.
std::vector<std::string> textsOf(const std::vector<Element>& all) {
  std::vector<std::string> texts;
  for (const Element& e : all)
    if (e.name == "text") texts.push_back(e.text);
  return texts;
}

bool holds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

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

    const std::vector<svg_elements::Element> elements =
        svg_elements::readElements(slurp(dir / "d.svg"));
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
      const bool edge =
          std::min({mx - area.left, area.right - mx, my - area.top, area.bottom - my}) < 3;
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

// A genome's records along the silhouette plot, as the program draws them:
// a line at every join (but between a draft's contigs of a pixel or two
// each, whose lines would hide the bars), each name within its record's
// mark and telling it from the others, and the line under the title whole,
// however long the name of the record it names.
TEST(ReliefPlot, RecordsOfAGenomeMarkedAndNamed) {
  ASSERT_TRUE(fs::exists(kKlebsiella)) << kKlebsiella << " (package kleborate-examples)";
  ASSERT_TRUE(fs::exists(kDraft)) << kDraft << " (package ragout-examples)";
  ScratchDir dir;
  // HS11286, and the same with names that share a long start.
  ASSERT_EQ(
      run({"sh", "-c",
           "xz -dc \"$0\" > k.fa && sed 's/^>/>Klebsiella_pneumoniae_subsp_pneumoniae_"
           "HS11286_isolated_in_Shanghai_2011_complete_sequence_of_replicon_/' k.fa > long.fa",
           kKlebsiella.string()},
          dir.path())
          .status,
      0);
  const struct {
    fs::path genome;
    bool draft;
  } cases[] = {{dir / "k.fa", false}, {dir / "long.fa", false}, {kDraft, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.genome.filename().string());
    const RunResult r = run(
        {kRelief, "-q", "--all-records", "--min-height", "300", "--merge-gap", "1000", "--repeats",
         "r.bed", "--plot", "p.svg", c.genome.string(), c.genome.string(), "out.wig"},
        dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    expectLaidOut(dir / "p.svg", 1200, 440);
    const std::vector<Element> all = elementsOf(dir / "p.svg");
    const Box area = svg_elements::spanOf(all, "axis");
    const std::vector<Box> marks = record_marks::marksAlongX(all, area.top);
    std::vector<std::string> names;
    for (const TestRecord& record : readTestRecords(c.genome.string()))
      names.push_back(record.name);
    const std::vector<std::size_t> named =
        record_marks::expectNamesWithinTheirRecords(all, marks, names);
    ASSERT_EQ(marks.size(), names.size());

    std::vector<double> lines;
    for (const Element& e : all)
      if (e.name == "line" && e.is("boundary")) lines.push_back(e.number("x1"));
    const auto near = [](const std::vector<double>& at, double x) {
      return std::any_of(at.begin(), at.end(), [&](double a) { return std::abs(a - x) < 1; });
    };
    if (c.draft) {
      std::vector<double> ends;
      for (const std::size_t k : named) ends.insert(ends.end(), {marks[k].left, marks[k].right});
      for (const double line : lines) EXPECT_TRUE(near(ends, line)) << "a line at " << line;
    } else {
      EXPECT_NE(std::find(named.begin(), named.end(), 0u), named.end()) << "the chromosome";
      for (std::size_t k = 1; k < marks.size(); ++k) {
        if (area.right - marks[k].left < 2) continue;  // a line there would read as the frame
        EXPECT_TRUE(near(lines, marks[k].left)) << "no line before " << names[k];
      }
    }
    std::vector<std::string> subtitles;
    for (const std::string& text : textsOf(all))
      if (text.rfind("highest repeat ", 0) == 0) subtitles.push_back(text);
    ASSERT_EQ(subtitles.size(), 1u);
    EXPECT_TRUE(std::regex_search(
        subtitles[0], std::regex("; each bar shows the highest value in [0-9.]+ (bp|kb)$")))
        << subtitles[0];
  }
}

// One genome bears one name in the titles, whether one record or all of a
// file is used and in whichever form the program is run: its file's, with
// the record's after it when the file holds more.
TEST(ReliefPlot, TitleNamesAGenomeAlikeForOneRecordAndAll) {
  ASSERT_TRUE(fs::exists(kLambda)) << kLambda << " (package bowtie2-examples)";
  ScratchDir dir;
  const std::string lambda = kLambda.string(), phage = readTestRecords(lambda).at(0).sequence;
  writeFile(dir / "halves.fa", ">left half\n" + phage.substr(0, 24000) + "\n>right half\n" +
                                   phage.substr(24000) + "\n");
  const struct {
    std::vector<std::string> arguments;
    const char* plot;
    const char* title;
  } cases[] = {
      {{lambda, lambda, "out"}, "p.svg", "Repeat silhouette of lambda_virus against itself"},
      {{"--all-records", lambda, lambda, "out"},
       "p.svg",
       "Repeat silhouette of lambda_virus against itself"},
      {{"--out-dir", "d", "--tracks", "plot", lambda, lambda},
       "d/lambda_virus.svg",
       "Repeat silhouette of lambda_virus against itself"},
      {{"--both-strands", lambda, lambda, "out"},
       "p.svg",
       "Repeat silhouette of lambda_virus against itself (both strands)"},
      {{"--all-records", "halves.fa", "halves.fa", "out"},
       "p.svg",
       "Repeat silhouette of halves against itself"},
      {{"--ref-record", "right", "--target-record", "right", "halves.fa", "halves.fa", "out"},
       "p.svg",
       "Repeat silhouette of halves (right) against itself"},
      {{"--target-record", "left", lambda, "halves.fa", "out"},
       "p.svg",
       "Repeat silhouette of halves (left) against lambda_virus"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv{kRelief, "-q"};
    if (c.arguments[0] != "--out-dir") argv.insert(argv.end(), {"--plot", "p.svg"});
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const RunResult r = run(argv, dir.path());
    ASSERT_EQ(r.status, 0) << c.title << ": " << r.err;
    const std::vector<std::string> texts = textsOf(elementsOf(dir / c.plot));
    EXPECT_TRUE(holds(texts, c.title)) << c.title << " is not among the texts of " << c.plot;
    fs::remove(dir / c.plot);
  }
}

// The legend says what the bars stand for at any threshold, 1 too, and then
// what else the picture shows.
TEST(ReliefPlot, LegendAtEveryThreshold) {
  ASSERT_TRUE(fs::exists(kLambda)) << kLambda << " (package bowtie2-examples)";
  const std::vector<std::string> cases[] = {
      {}, {"--repeats", "r.bed"}, {"--min-height", "20", "--repeats", "r.bed"}};
  for (const auto& options : cases) {
    ScratchDir dir;
    std::vector<std::string> argv{kRelief, "-q", "--plot", "p.svg"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.insert(argv.end(), {kLambda.string(), kLambda.string(), "out"});
    const RunResult r = run(argv, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    expectLaidOut(dir / "p.svg", 1200, 440);
    std::vector<std::string> legend;
    for (const Element& e : elementsOf(dir / "p.svg"))
      if (e.name == "text" && e.is("legend")) legend.push_back(e.text);
    EXPECT_FALSE(legend.empty()) << options.size() << " options";
    EXPECT_TRUE(std::any_of(legend.begin(), legend.end(), [](const std::string& t) {
      return t.rfind("silhouette", 0) == 0;
    })) << "the bars";
  }
}

// The dot plot's axes name the genomes as its title does, with the records
// laid end to end.
TEST(ReliefDotPlot, AxesNamedByTheGenomes) {
  ASSERT_TRUE(fs::exists(kLambda)) << kLambda << " (package bowtie2-examples)";
  ScratchDir dir;
  const std::string lambda = kLambda.string(), phage = readTestRecords(lambda).at(0).sequence;
  writeFile(dir / "halves.fa", ">left half\n" + phage.substr(0, 24000) + "\n>right half\n" +
                                   phage.substr(24000) + "\n");
  const struct {
    std::vector<std::string> arguments;
    const char *along_x, *along_y;
  } cases[] = {
      {{lambda, lambda}, "lambda_virus position (kb)", "lambda_virus position (kb)"},
      {{"--all-records", "halves.fa", lambda},
       "lambda_virus position (kb)",
       "halves position, 2 records end to end (kb)"},
      {{"--ref-record", "right", "halves.fa", lambda},
       "lambda_virus position (kb)",
       "halves (right) position (kb)"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv{kRelief, "-q", "--min-height", "20", "--dotplot", "d.svg"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    argv.push_back("out");
    const RunResult r = run(argv, dir.path());
    ASSERT_EQ(r.status, 0) << c.along_x << ": " << r.err;
    expectLaidOut(dir / "d.svg", 900, 900);
    std::string x, y;
    for (const Element& e : elementsOf(dir / "d.svg"))
      if (e.name == "text" && e.text.find(" position") != std::string::npos)
        (e.get("transform").find("rotate") != std::string::npos ? y : x) = e.text;
    EXPECT_EQ(x, c.along_x);
    EXPECT_EQ(y, c.along_y);
  }
}

// 2,000 copies of a 30-mer give about two million pairs, a picture of some
// 95 MB if all were drawn. The longest are drawn, the rest told of: a
// picture of a few megabytes that shows the three copies of a 2 kb segment
// and spreads the 30-mers' pairs over the genome as they lie.
TEST(ReliefDotPlot, TooManyPairsDrawsTheLongest) {
  std::mt19937 random(7);
  const auto bases = [&](int n) {
    std::string s;
    for (int k = 0; k < n; ++k) s += "acgt"[random() % 4];
    return s;
  };
  const std::string word = bases(30), segment = bases(2000);
  std::string genome;
  std::vector<long> segment_starts;
  for (int k = 0; k < 2000; ++k) {
    genome += bases(100) + word;
    if (k == 300 || k == 1000 || k == 1700) {
      genome += bases(50);
      segment_starts.push_back(static_cast<long>(genome.size()));
      genome += segment;
    }
  }
  ScratchDir dir;
  writeFile(dir / "many.fa", ">many\n" + genome + "\n");
  const RunResult r = run({kRelief, "-q", "--min-height", "20", "--pairs", "p.bedpe", "--dotplot",
                           "d.svg", "many.fa", "many.fa", "out"},
                          dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const RunResult lines = run({"sh", "-c", "wc -l < p.bedpe"}, dir.path());
  const long pairs = std::stol(lines.out);
  ASSERT_GT(pairs, 1900000);
  EXPECT_LT(fs::file_size(dir / "d.svg"), 4u << 20);
  expectLaidOut(dir / "d.svg", 900, 900);

  const std::vector<Element> all = elementsOf(dir / "d.svg");
  const auto counted = [](long n) {
    std::string digits = std::to_string(n);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
  };
  EXPECT_TRUE(holds(textsOf(all), counted(pairs) +
                                      " pairs of 30 bp to 2 kb; the longest 50,000 "
                                      "drawn, " +
                                      counted(pairs - 50000) + " left out"));
  const Box area = svg_elements::spanOf(all, "axis");
  std::vector<std::pair<double, double>> middles;
  for (const Element& e : all)
    if (e.name == "path" && e.is("direct")) {
      const auto points = svg_elements::pathPoints(e.get("d"));
      for (std::size_t k = 0; k + 1 < points.size(); k += 2)
        middles.emplace_back((points[k].first + points[k + 1].first) / 2,
                             (points[k].second + points[k + 1].second) / 2);
    }
  const auto x = [&](double position) {
    return area.left + position / static_cast<double>(genome.size()) * (area.right - area.left);
  };
  const auto y = [&](double position) {
    return area.bottom - position / static_cast<double>(genome.size()) * (area.bottom - area.top);
  };
  for (const long a : segment_starts)
    for (const long b : segment_starts) {
      if (a == b) continue;
      EXPECT_TRUE(std::any_of(middles.begin(), middles.end(),
                              [&](const auto& m) {
                                return std::abs(m.first - x(a + 1000)) < 1 &&
                                       std::abs(m.second - y(b + 1000)) < 1;
                              }))
          << "the segment at " << a << " against the one at " << b;
    }
  // Each quarter of the genome, along x, holds about a quarter of what is drawn.
  std::size_t quarters[4] = {0, 0, 0, 0};
  for (const auto& m : middles)
    ++quarters[std::min<std::size_t>(
        3, std::size_t((m.first - area.left) / (area.right - area.left) * 4))];
  for (const std::size_t q : quarters) EXPECT_NEAR(double(q) / double(middles.size()), 0.25, 0.08);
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

// The row of --summary against what the silhouette and repeats files of the
// same run hold, read here: the target's positions, the first position of
// its highest value (within its record, as named by the WIG's fixedStep
// lines or, for one record, by the bedGraph), and the regions and their
// bases.
std::string expectedRow(const fs::path& dir, const std::string& names, bool wig) {
  std::istringstream lines(slurp(dir / "out"));
  std::string record = wig ? "" : readBed(dir / "out.bedgraph").at(1).chrom;
  long length = 0, position = 0, where = 0;
  int highest = 0;
  std::string highest_record;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("fixedStep chrom=", 0) == 0) {
      record = line.substr(16, line.find(' ', 16) - 16);
      position = 0;
      continue;
    }
    const int value = std::stoi(line);
    if (value > highest) highest = value, highest_record = record, where = position;
    ++position, ++length;
  }
  long covered = 0;
  const std::vector<Region> regions = readBed(dir / "out.bed");
  for (const Region& r : regions) covered += r.end - r.start;
  return names + "\t" + std::to_string(length) + "\t" + std::to_string(regions.size()) + "\t" +
         std::to_string(covered) + "\t" + (length ? std::to_string(highest) : ".") + "\t" +
         (highest_record.empty() ? ".\t." : highest_record + "\t" + std::to_string(where)) + "\n";
}

TEST(ReliefSummary, RowOfAPairIsWhatItsFilesHold) {
  const fs::path pylori = fs::path(ECOLI_REFERENCES) / "../../H.Pylori";
  const fs::path draft = pylori / "SJM180_contigs.fasta.gz";
  ASSERT_TRUE(fs::exists(draft)) << draft << " (package ragout-examples)";
  const std::string header =
      "reference\ttarget\ttarget_length\tregions\tcovered_bases\thighest\thighest_record\t"
      "highest_position\n";
  const struct {
    const char* name;
    std::vector<std::string> arguments;  // options, reference, target
    std::string names;                   // the row's first two fields
    bool wig;
  } cases[] = {
      {"two genomes, one record",
       {"--min-height=300", "--merge-gap=1000", (pylori / "references/G27.fasta.gz").string(),
        (pylori / "references/SJM180.fasta.gz").string()},
       "G27\tSJM180",
       false},
      {"a draft of many records, both strands",
       {"--all-records", "--both-strands", "--min-height=30", "--merge-gap=10",
        (pylori / "references/G27.fasta.gz").string(), draft.string()},
       "G27\tSJM180_contigs",
       true},
      {"a target without bases",
       {"--all-records", draft.string(), "empty.fa"},
       "SJM180_contigs\tempty",
       true},
  };
  ScratchDir dir;
  writeFile(dir / "empty.fa", ">none\n>nothing\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> argv{kRelief,     "-q",      "--summary",  "row.tsv",
                                  "--repeats", "out.bed", "--bedgraph", "out.bedgraph"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    argv.push_back("out");
    const RunResult r = run(argv, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string row = expectedRow(dir.path(), c.names, c.wig);
    EXPECT_EQ(slurp(dir / "row.tsv"), header + row);
  }
}

}  // namespace
