// The silhouette plot read back as its reader sees it: everything inside the
// picture, the data inside the plot area, no label on the bars or on another
// label, long names shown once, region marks that tell their lengths, and the
// records of a draft assembly laid end to end and named.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "record-marks.h"
#include "record-spans.h"
#include "relief/io/replacing-file.h"
#include "relief/sequences/fasta-reader.h"
#include "relief/sequences/record-choice.h"
#include "relief/tracks/repeat-regions.h"
#include "relief/tracks/silhouette-plot.h"
#include "svg-elements.h"
#include "test-files.h"

namespace {

using namespace svg_elements;
using test_files::ScratchDir;

struct Plateau {
  // start + length must not pass the silhouette's length, since silhouetteWith writes to each
  // position of the plateau without a bounds check.
  int start, length, height;
};

// A background of short words (8 to 20 bases, as in a bacterial genome) with
// plateaus on it.
std::vector<int> silhouetteWith(int length, const std::vector<Plateau>& plateaus) {
  std::vector<int> values(static_cast<std::size_t>(length));
  // The background is a fixed pattern, so each run draws the same picture. 7919 leaves 2 when
  // divided by 13, so positions 0, 1, 2 get 8, 10, 12, position 6 gets 20 and position 7 wraps to
  // 9. The LL suffix matters: at position 5,000,000 the product is near 4 * 10^10, beyond a 32-bit
  // int.
  for (int k = 0; k < length; ++k)
    values[static_cast<std::size_t>(k)] = 8 + static_cast<int>(k * 7919LL % 13);
  // Taking the maximum lets a plateau raise values but not lower them: where two overlap the
  // higher wins, and a height below the background leaves it showing.
  for (const Plateau& p : plateaus)
    for (int k = p.start; k < p.start + p.length; ++k)
      values[static_cast<std::size_t>(k)] = std::max(values[static_cast<std::size_t>(k)], p.height);
  return values;
}

struct PlotInput {
  std::string title;
  std::vector<RecordSpan> records;
  std::vector<int> silhouette;
  // When false, no regions are computed and the writer gets a null pointer in their place;
  // min_height and merge_gap are passed to it either way.
  bool regions;
  int min_height, merge_gap;
};

// The pointers handed out by all(), texts() and markAt() point into `elements`, so they hold only
// while the Picture lives and that vector is left unchanged.
struct Picture {
  std::vector<Element> elements;
  std::vector<RepeatRegion> regions;
  Box plot_area;  // spanned by the two axes
  std::pair<int, int> rendered;

  // The elements of a class, or only those of them named `name`.
  std::vector<const Element*> all(const std::string& class_name,
                                  const std::string& name = "") const {
    // Matches come back in the order of `elements`; the draft assembly case relies on this to pair
    // the k-th mark with the k-th record.
    std::vector<const Element*> found;
    for (const Element& e : elements)
      if (e.is(class_name) && (name.empty() || e.name == name)) found.push_back(&e);
    return found;
  }
  std::vector<const Element*> texts() const {
    std::vector<const Element*> found;
    for (const Element& e : elements)
      if (e.name == "text") found.push_back(&e);
    return found;
  }
  // x of a position of the whole target, as the position axis places it.
  double x(double position) const {
    // Scales linearly between the ends of the axes: with an area from 100 to 300 and a total of
    // 1000, position 500 lands at 200. A total of zero would give 0/0, so every position then
    // falls on the left edge.
    const double positions = total;
    return plot_area.left +
           (positions ? position / positions : 0) * (plot_area.right - plot_area.left);
  }
  // Set by draw() from the end of the last record; it stays 0 when there are no records, which x()
  // allows for.
  double total = 0;
};

// Takes the whole way a user's plot takes: find regions if asked, write the SVG to disk, then read
// it back. The checks therefore see the finished file and not the writer's internal state.
Picture draw(const PlotInput& in) {
  Picture picture;
  if (in.regions)
    picture.regions =
        findRepeatRegions(in.silhouette.data(), in.records, in.min_height, in.merge_gap);
  ScratchDir dir;
  const test_files::fs::path svg = dir / "plot.svg";
  {
    // The inner block commits and then destroys the file object before the path is read back
    // below, so the reads see the finished plot.
    relief::ReplacingFile file(svg.string());
    writeSilhouettePlot(file, in.title, in.records, in.silhouette.data(),
                        in.regions ? &picture.regions : nullptr, in.min_height, in.merge_gap);
    file.commit();
  }
  picture.elements = readElements(test_files::slurp(svg));
  picture.rendered = renderedSize(svg);
  // The plot area is not asked of the writer but measured as the span of the elements of class
  // "axis", so x() and the layout checks rest on what was drawn.
  picture.plot_area = spanOf(picture.elements, "axis");
  // Records lie end to end, so the end of the last one is the length of the whole target.
  if (!in.records.empty()) picture.total = in.records.back().start + in.records.back().length;
  return picture;
}

// Does the box cover part of a bar (the silhouette fills from the position
// axis up to its steps)?
bool onTheBars(const Picture& p, const Box& box) {
  for (const Element* path : p.all("silhouette")) {
    const auto points = pathPoints(path->get("d"));
    for (std::size_t k = 1; k < points.size(); ++k) {
      const auto [x0, y0] = points[k - 1];
      const auto [x1, y1] = points[k];
      // Only level segments above the axis are tops of bars. Uprights are skipped, and so are
      // segments within half a unit of the bottom, where the bar has no height to cover.
      if (y0 != y1 || y0 >= p.plot_area.bottom - 0.5) continue;
      // y grows downwards, so a box touches the bar when its bottom lies below the step. With the
      // area's bottom at 400 and a step at y 300 from x 50 to 60, a box spanning x 55 to 80 and y
      // 290 to 310 hits; one ending at y 300 exactly does not. min and max allow for a path
      // running either way.
      if (box.left < std::max(x0, x1) && std::min(x0, x1) < box.right && box.bottom > y0 &&
          box.top < p.plot_area.bottom)
        return true;
    }
  }
  return false;
}

// What every picture keeps to, whatever it shows.
void expectLaidOut(const Picture& p) {
  EXPECT_EQ(p.rendered, std::make_pair(kPlotWidth, kPlotHeight));
  // A fatal failure leaves this function alone; the test body still goes on to the case's own
  // checks.
  ASSERT_GT(p.plot_area.right - p.plot_area.left, 100);
  // Comparing the list of strays with an empty one, here and below, makes a failure print the
  // offending elements instead of a bare false.
  EXPECT_EQ(
      outside(p.elements, {0, 0, kPlotWidth, kPlotHeight}, [](const Element&) { return true; }),
      std::vector<std::string>{})
      << "outside the picture";
  // The threshold's label shares its class with the line but may stand beside the plot area, so
  // the name test holds just the line to it.
  EXPECT_EQ(outside(p.elements, p.plot_area,
                    [](const Element& e) {
                      return e.is("silhouette") || e.is("grid") || e.is("boundary") ||
                             (e.name == "line" && e.is("threshold"));
                    }),
            std::vector<std::string>{})
      << "outside the plot area";
  EXPECT_EQ(overlappingTexts(p.elements), std::vector<std::string>{});
  for (const Element* t : p.texts())
    EXPECT_FALSE(onTheBars(p, boxOf(*t))) << "on the bars: " << describe(*t);
}

// Counts drawn text elements, not matches within one, and leaves out the document's title element,
// which may repeat a name without the reader seeing it twice in the picture.
std::size_t textsHolding(const Picture& p, const std::string& part) {
  const auto texts = p.texts();
  return static_cast<std::size_t>(std::count_if(texts.begin(), texts.end(), [&](const Element* t) {
    return t->text.find(part) != std::string::npos;
  }));
}

// The mark of the band that covers position `at` of the whole target.
const Element* markAt(const Picture& p, double at) {
  // Restricted to rects because labels can carry the region class too. Both edges count as covered
  // and the first match wins; a position outside every mark gives nullptr, which callers must test
  // for.
  for (const Element* mark : p.all("region", "rect")) {
    const Box b = boxOf(*mark);
    if (b.left <= p.x(at) && p.x(at) <= b.right) return mark;
  }
  return nullptr;
}

// The records' names drawn, each with the record whose span holds its anchor.
std::vector<std::pair<const Element*, std::size_t>> namedRecords(const Picture& p,
                                                                 const std::vector<RecordSpan>& r) {
  std::vector<std::pair<const Element*, std::size_t>> named;
  for (const Element* label : p.all("record-name", "text")) {
    const double at = label->number("x");
    // An anchor exactly on a join goes to the earlier record. One that lies in no record yields
    // r.size(), one past the last index.
    std::size_t k = 0;
    while (k < r.size() && !(p.x(r[k].start) <= at && at <= p.x(r[k].start + r[k].length))) ++k;
    named.emplace_back(label, k);
  }
  return named;
}

void expectNamesWithinTheirRecords(const Picture& p, const std::vector<RecordSpan>& records) {
  std::vector<std::string> names;
  for (const RecordSpan& r : records) names.push_back(r.name);
  // Qualified so that the shared check is called and not this wrapper of the same name. It gets
  // the marks found along the top edge of the plot area and the names in record order.
  record_marks::expectNamesWithinTheirRecords(
      p.elements, record_marks::marksAlongX(p.elements, p.plot_area.top), names);
}

// The x of the boundary lines drawn across the plot.
std::vector<double> boundaries(const Picture& p) {
  std::vector<double> at;
  for (const Element* line : p.all("boundary", "line")) at.push_back(line->number("x1"));
  return at;
}

struct PlotCase {
  // Becomes part of the test's name, so it must be unique among the cases and made of letters,
  // digits or underscores.
  const char* name;
  // A function rather than a ready value, so that silhouettes of millions of positions, and the
  // contigs read from disk, are built when their case runs and not while the table is set up.
  std::function<PlotInput()> input;
  std::function<void(const Picture&, const PlotInput&)> expect;  // beyond the layout
};

const PlotCase kCases[] = {
    {"ThresholdAboveEveryValue",  // a plasmid against itself, highest value 29
     [] {
       // The highest value is 29 and the threshold 300, so an axis scaled to the data alone would
       // leave the threshold line nowhere to go.
       return PlotInput{"Repeat silhouette of CP003223.1 against itself",
                        endToEnd({{"CP003223.1", 122799}}),
                        silhouetteWith(122799, {{89100, 29, 29}}),
                        false,
                        300,
                        0};
     },
     [](const Picture& p, const PlotInput&) {
       EXPECT_EQ(p.all("threshold").empty(), false) << "the axis reaches the threshold";
     }},
    {"ThresholdBesideBarsAtTheRightEdge",
     [] {
       // The last plateau ends 3,200 positions before the end of 460,000, under 1% of the width,
       // which leaves next to no free room for the threshold's label at the right. The shared
       // layout check is what catches a label on the bars.
       return PlotInput{"Repeat silhouette of k12 against itself",
                        endToEnd({{"k12", 460000}}),
                        silhouetteWith(460000, {{452000, 1300, 1340}, {456000, 800, 800}}),
                        true,
                        300,
                        1000};
     },
     [](const Picture& p, const PlotInput&) {
       // Asked for by class alone, so line and label both count; dropping the label to avoid the
       // bars would fail here.
       EXPECT_EQ(p.all("threshold").size(), 2u) << "the line and its label";
     }},
    {"LongNamesShownInFullOnce",
     [] {
       const std::string name = "gi|386593590|ref|NC_017625.1|";
       return PlotInput{
           "Repeat silhouette of " + name + " against gi|57650036|ref|NC_002951.2| (both strands)",
           endToEnd({{name, 1600000}}),
           silhouetteWith(1600000, {{1020000, 4037, 4037}}),
           true,
           300,
           1000};
     },
     [](const Picture& p, const PlotInput&) {
       // The title line already shows the name, so a count of 2 would mean that the record's own
       // label repeats it.
       EXPECT_EQ(textsHolding(p, "gi|386593590|ref|NC_017625.1|"), 1u);
       EXPECT_EQ(textsHolding(p, "gi|57650036|ref|NC_002951.2|"), 1u);
     }},
    {"NameTooLongForTheTitleLine",  // cut there, whole in the document's title
     [] {
       const std::string name = "contig_" + std::string(300, 'x');
       return PlotInput{"Repeat silhouette of " + name + " against itself",
                        endToEnd({{name, 100000}}),
                        silhouetteWith(100000, {}),
                        false,
                        1,
                        0};
     },
     [](const Picture& p, const PlotInput&) {
       std::vector<std::string> titles;
       for (const Element& e : p.elements)
         if (e.name == "title") titles.push_back(e.text);
       // Stops the case before titles[0] is read from an empty list.
       ASSERT_EQ(titles.size(), 1u);
       EXPECT_EQ(titles[0],
                 "Repeat silhouette of contig_" + std::string(300, 'x') + " against itself");
       EXPECT_EQ(textsHolding(p, "Repeat silhouette of contig_xxx"), 1u);
       // U+2026 is the ellipsis: exactly one text is shortened, while the title element checked
       // above keeps the full name.
       EXPECT_EQ(textsHolding(p, "\u2026"), 1u);
     }},
    {"RegionMarksTellTheirLengths",  // two rRNA operons, an IS element and a shorter repeat
     [] {
       return PlotInput{"Repeat silhouette of k12 against itself",
                        endToEnd({{"k12", 1000000}}),
                        silhouetteWith(1000000, {{200000, 5000, 2815},
                                                 {500000, 1200, 1330},
                                                 {700000, 768, 768},
                                                 {900000, 5000, 2815}}),
                        true,
                        300,
                        1000};
     },
     [](const Picture& p, const PlotInput&) {
       // Each position is the middle of its plateau, such as 200000 + 5000 / 2 = 202500, so
       // rounding at a mark's edges cannot make the lookup miss.
       const Element* operon = markAt(p, 202500);
       const Element* other_operon = markAt(p, 902500);
       const Element* insertion = markAt(p, 500600);
       const Element* shorter = markAt(p, 700384);
       // Needed before the comparisons below, which dereference all four marks.
       ASSERT_TRUE(operon && other_operon && insertion && shorter);
       // Fill and height together stand for a mark's look: equal lengths must match in both, while
       // different ones need to differ in at least one.
       const auto look = [](const Element* e) {
         return std::make_pair(e->get("fill"), e->number("height"));
       };
       EXPECT_EQ(look(operon), look(other_operon));
       EXPECT_NE(look(operon), look(insertion));
       EXPECT_NE(look(insertion), look(shorter));
       for (const auto& [at, length] :
            {std::pair{202500.0, "5 kb"}, {902500.0, "5 kb"}, {500600.0, "1.2 kb"}}) {
         bool labelled = false;
         for (const Element* t : p.texts()) {
           const Box b = boxOf(*t);
           // A label belongs to a region when its centre is within 2 units of the region's middle,
           // so the two "5 kb" labels are told apart by place. The 768-base repeat is left out of
           // the list, with no demand on its label either way.
           labelled |= t->text == length && std::abs((b.left + b.right) / 2 - p.x(at)) < 2;
         }
         EXPECT_TRUE(labelled) << "no label " << length << " under the region at " << at;
       }
     }},
    {"ChromosomeAndPlasmids",
     [] {
       PlotInput in{"Repeat silhouette of HS11286 against itself",
                    endToEnd({{"CP003200.1", 5333942},
                              {"CP003223.1", 122799},
                              {"CP003224.1", 111195},
                              {"CP003225.1", 105974},
                              {"CP003226.1", 3751},
                              {"CP003227.1", 3353},
                              {"CP003228.1", 1308}}),
                    {},
                    true,
                    300,
                    1000};
       // Filled in after the records because its length is the end of the last one, 5,682,322. The
       // second plateau, at 5,400,000, falls in CP003223.1, which spans 5,333,942 to 5,456,741.
       in.silhouette = silhouetteWith(in.records.back().start + in.records.back().length,
                                      {{4000000, 5000, 2900}, {5400000, 1300, 1330}});
       return in;
     },
     [](const Picture& p, const PlotInput& in) {
       EXPECT_EQ(p.all("record", "rect").size(), in.records.size()) << "a mark for every record";
       expectNamesWithinTheirRecords(p, in.records);
       std::vector<std::size_t> named;
       for (const auto& [label, record] : namedRecords(p, in.records)) named.push_back(record);
       EXPECT_NE(std::find(named.begin(), named.end(), 0u), named.end()) << "the chromosome";
       // A line at every join but those next to the frame, named or not.
       const std::vector<double> lines = boundaries(p);
       // Starts at 1 because the first record begins at the frame and has no join before it.
       for (std::size_t k = 1; k < in.records.size(); ++k) {
         const double x = p.x(in.records[k].start);
         // On an area 1000 units wide, CP003226.1 starts 8,412 positions from the end, about 1.5
         // units from the frame, so its join and the two after it are excused. CP003225.1 starts
         // some 20 units away and must have its line.
         if (p.plot_area.right - x < 2) continue;
         EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                 [&](double line) { return std::abs(line - x) < 1; }))
             << "no line before " << in.records[k].name;
       }
     }},
    {"DraftOf767Contigs",
     [] {
       PlotInput in{"Repeat silhouette of usa300_contigs against itself", {}, {}, true, 300, 1000};
       // Running offset that lays the contigs end to end; after the loop it is the total length,
       // which sizes the silhouette.
       int start = 0;
       for (const FastaRecord& r :
            readFastaRecords(RAGOUT_EXAMPLES "/S.Aureus/usa300_contigs.fasta.gz")) {
         in.records.push_back({sequenceName(r.header), start, static_cast<int>(r.sequence.size())});
         start += static_cast<int>(r.sequence.size());
       }
       in.silhouette = silhouetteWith(start, {{1000000, 5000, 1500}});
       return in;
     },
     [](const Picture& p, const PlotInput& in) {
       ASSERT_EQ(in.records.size(), 767u);
       const auto marks = p.all("record", "rect");
       // Fatal, because the loop below uses the index of a mark to look up its record.
       ASSERT_EQ(marks.size(), in.records.size()) << "a mark for every record";
       for (std::size_t k = 0; k < marks.size(); ++k) {
         const Box b = boxOf(*marks[k]);
         const RecordSpan& r = in.records[k];
         EXPECT_NEAR(b.left, p.x(r.start), 0.1) << r.name;
         EXPECT_NEAR(b.right, p.x(r.start + r.length), 0.1) << r.name;
       }
       expectNamesWithinTheirRecords(p, in.records);
       // Joins that lie a pixel or two apart get no line each, which would hide the
       // bars; only the named records are marked off.
       std::vector<double> ends;
       // Collects both edges of each named record. The check after it runs one way: every line
       // drawn must lie within 1 unit of such an edge, but an edge without a line is no failure.
       for (const auto& [label, record] : namedRecords(p, in.records))
         ends.insert(ends.end(), {p.x(in.records[record].start),
                                  p.x(in.records[record].start + in.records[record].length)});
       for (const double line : boundaries(p))
         EXPECT_TRUE(std::any_of(ends.begin(), ends.end(),
                                 [&](double end) { return std::abs(end - line) < 1; }))
             << "a line at " << line;
     }},
    {"RepeatAsLongAsTheTargetReadsInWords",  // a run of one base against itself
     [] {
       // The plateau covers the whole target at 999,999, just over the threshold of 999,990, so
       // axis, threshold and region labels all carry numbers near a million.
       return PlotInput{"Repeat silhouette of a against itself",
                        endToEnd({{"a", 1000000}}),
                        silhouetteWith(1000000, {{0, 1000000, 999999}}),
                        true,
                        999990,
                        0};
     },
     [](const Picture& p, const PlotInput&) {
       std::vector<std::string> texts;
       for (const Element* t : p.texts()) {
         texts.push_back(t->text);
         // "e+" would betray a number in the default floating-point format, such as 1e+06.
         EXPECT_EQ(t->text.find("e+"), std::string::npos) << t->text;
       }
       // The string is 10 followed by a superscript six, the power written as a reader expects it.
       EXPECT_NE(std::find(texts.begin(), texts.end(), "10\u2076"), texts.end())
           << "the value axis's top";
       // rfind with position 0 tests for a prefix, so the summary must start with the count 1 and
       // the singular "region".
       EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
         return t.rfind("1 repeat region: ", 0) == 0;
       }));
     }},
    {"NoPositions",
     [] {
       // The record has length zero, yet the silhouette holds one value so that data() points at a
       // real element. The total is then 0 and x() sends every position to the left edge. With
       // nothing of its own to expect, the case rests on the shared layout check.
       return PlotInput{"Repeat silhouette of t against r", endToEnd({{"t", 0}}), {0}, true, 4, 0};
     },
     [](const Picture&, const PlotInput&) {}},
    {"FewerPositionsThanPixels",
     [] {
       // Values equal to the threshold of 4 count as repeats, and a merge gap of 0 keeps the dip
       // at positions 4 and 5 open, so positions 0 to 3 and 6 to 9 give two regions.
       return PlotInput{"Repeat silhouette of t against r",
                        endToEnd({{"t", 10}}),
                        {4, 4, 4, 4, 1, 1, 4, 4, 4, 4},
                        true,
                        4,
                        0};
     },
     [](const Picture& p, const PlotInput&) {
       // Labels may share the region class, so the count takes rects alone.
       const auto marks = p.all("region");
       EXPECT_EQ(std::count_if(marks.begin(), marks.end(),
                               [](const Element* e) { return e->name == "rect"; }),
                 2);
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlotCase. Without it a failure would print the raw bytes of the parameter.
void PrintTo(const PlotCase& c, std::ostream* out) { *out << c.name; }

class SilhouettePlot : public testing::TestWithParam<PlotCase> {};

// Draws once and runs the shared layout check before the case's own, so each entry in the table is
// held to both.
TEST_P(SilhouettePlot, ReadsAsDrawn) {
  const PlotInput input = GetParam().input();
  const Picture picture = draw(input);
  expectLaidOut(picture);
  GetParam().expect(picture, input);
}

// ValuesIn copies the table during static initialisation, so kCases must be defined above this
// line in the same file.
INSTANTIATE_TEST_SUITE_P(Cases, SilhouettePlot, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PlotCase>& c) { return c.param.name; });

}  // namespace
