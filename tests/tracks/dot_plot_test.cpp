// The dot plot read back segment by segment: where each pair lies and which
// way it runs, short pairs kept visible, records marked on both axes, a
// genome against itself drawn on both sides of its diagonal, and everything
// inside the picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "record-spans.h"
#include "relief/io/replacing-file.h"
#include "relief/tracks/dot-plot.h"
#include "svg-elements.h"
#include "test-files.h"

namespace {

using namespace svg_elements;

// Draws dot plots from hand-made records and repeat pairs, reads the SVG back and checks where the
// shapes lie. draw writes and parses the file and takes the plot's frame from the axis elements;
// Picture's x and y then turn genome positions into picture coordinates, so the cases can state
// what they expect in bases. The parameterized test checks size, bounds and texts for every case
// before it calls the case's own expect function. A pair reads as target record, start in it,
// reference record, start in it, length, and whether it is inverted.
struct DotInput {
  std::vector<RecordSpan> target, reference;
  std::vector<RepeatPair> pairs;
};

struct Segment {
  double x1, y1, x2, y2;
  double length() const { return std::hypot(x2 - x1, y2 - y1); }
  // A negative product means that x and y change in opposite directions, whichever end comes
  // first: (10, 50) to (20, 40) gives -100 and rises. Level and upright segments do not count as
  // rising.
  bool rising() const { return (x2 - x1) * (y2 - y1) < 0; }  // y grows downwards
};

struct Picture {
  std::vector<Element> elements;
  Box area;  // the plot's frame
  // The whole length of each axis in bases. With 0 the conversions below divide by zero, so a case
  // without positions must not call them.
  double target_positions, reference_positions;
  std::pair<int, int> rendered;

  // In a frame from 100 to 900, position 250,000 of 1,000,000 lies at 300.
  double x(double target_position) const {
    return area.left + target_position / target_positions * (area.right - area.left);
  }
  // Measured up from the bottom edge, where position 0 lies.
  double y(double reference_position) const {
    return area.bottom - reference_position / reference_positions * (area.bottom - area.top);
  }
  std::vector<Segment> segments(const std::string& kind) const {
    std::vector<Segment> found;
    for (const Element& e : elements)
      if (e.name == "path" && e.is(kind)) {
        const auto points = pathPoints(e.get("d"));
        // Points are taken two by two, as one path can hold many separate segments: four points
        // give 0-1 and 2-3, never 1-2.
        for (std::size_t k = 0; k + 1 < points.size(); k += 2)
          found.push_back(
              {points[k].first, points[k].second, points[k + 1].first, points[k + 1].second});
      }
    return found;
  }
  // The pointers lead into this picture's elements and hold only while it lives unchanged.
  std::vector<const Element*> all(const std::string& class_name, const std::string& name) const {
    std::vector<const Element*> found;
    for (const Element& e : elements)
      if (e.is(class_name) && e.name == name) found.push_back(&e);
    return found;
  }
};

// The end of the last record is the whole length only because records lie end to end in order:
// 900,000 + 100,000 for the three of the records case.
double total(const std::vector<RecordSpan>& records) {
  return records.empty() ? 0 : records.back().start + records.back().length;
}

Picture draw(const DotInput& in) {
  test_files::ScratchDir dir;
  const test_files::fs::path svg = dir / "dots.svg";
  {
    relief::ReplacingFile file(svg.string());
    writeDotPlot(file, {"Repeat pairs of t against r", "t", "r"}, in.target, in.reference,
                 in.pairs);
    file.commit();
  }
  // Filled in member order, with the frame left empty until the elements it is measured from are
  // in place. The file must be read and rendered here, while the scratch directory still exists.
  Picture p{readElements(test_files::slurp(svg)),
            {},
            total(in.target),
            total(in.reference),
            renderedSize(svg)};
  p.area = spanOf(p.elements, "axis");
  return p;
}

// A segment from (x1, y1) to (x2, y2) is drawn, to within the precision of
// the file.
::testing::AssertionResult drawnAt(const std::vector<Segment>& segments, double x1, double y1,
                                   double x2, double y2) {
  // Ends are compared in order, so a segment drawn from its other end does not match; callers give
  // the end at the target copy's start first.
  for (const Segment& s : segments)
    if (std::abs(s.x1 - x1) < 0.15 && std::abs(s.y1 - y1) < 0.15 && std::abs(s.x2 - x2) < 0.15 &&
        std::abs(s.y2 - y2) < 0.15)
      return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure()
                 << "no segment " << x1 << ',' << y1 << " - " << x2 << ',' << y2 << " among";
  for (const Segment& s : segments)
    failure << ' ' << s.x1 << ',' << s.y1 << '-' << s.x2 << ',' << s.y2;
  return failure;
}

struct DotCase {
  const char* name;
  DotInput input;
  std::function<void(const Picture&)> expect;
};

// googletest finds this by its name and prints the case's name instead of the bytes of the struct.
void PrintTo(const DotCase& c, std::ostream* out) { *out << c.name; }

const DotCase kCases[] = {
    {"DirectRisesInvertedFalls",
     {endToEnd({{"t", 1000000}}),
      endToEnd({{"r", 2000000}}),
      {{0, 100000, 0, 200000, 50000, false}, {0, 600000, 0, 300000, 50000, true}}},
     [](const Picture& p) {
       EXPECT_TRUE(
           drawnAt(p.segments("direct"), p.x(100000), p.y(200000), p.x(150000), p.y(250000)));
       // The reference copy read backwards: its end meets the target copy's start.
       EXPECT_TRUE(
           drawnAt(p.segments("inverted"), p.x(600000), p.y(350000), p.x(650000), p.y(300000)));
       // Counts path elements, not segments; both lists must be filled before their first entries
       // are compared.
       const auto direct = p.all("direct", "path"), inverted = p.all("inverted", "path");
       ASSERT_EQ(direct.size(), 1u);
       ASSERT_EQ(inverted.size(), 1u);
       EXPECT_NE(direct[0]->get("stroke"), inverted[0]->get("stroke"));
     }},
    {"ShortPairsStayVisibleAndKeepTheirDirection",
     {endToEnd({{"k12", 4641652}}),
      endToEnd({{"k12 copy", 4641652}}),
      {{0, 2000000, 0, 3000000, 300, false},
       {0, 1000000, 0, 1000000, 300, true},
       {0, 0, 0, 0, 300, false},
       {0, 4641352, 0, 0, 300, true}}},
     [](const Picture& p) {
       const auto direct = p.segments("direct"), inverted = p.segments("inverted");
       ASSERT_EQ(direct.size(), 2u);
       ASSERT_EQ(inverted.size(), 2u);
       for (const auto* kind : {&direct, &inverted})
         for (const Segment& s : *kind) {
           // At true scale 300 of 4,641,652 bases would span under a tenth of a pixel on an axis
           // of 1,000 pixels, so the length has to come from a minimum, and the slope must survive
           // it.
           EXPECT_GE(s.length(), 4);
           EXPECT_EQ(s.rising(), kind == &direct);
         }
       // Centred where the pair lies, away from the edges.
       const Segment& middle = direct[0].x1 > direct[1].x1 ? direct[0] : direct[1];
       // The middle of the pair, 2,000,000 + 300 / 2. The other direct pair starts at the corner,
       // where a lengthened segment has to move inwards, so its centre is not checked.
       EXPECT_NEAR((middle.x1 + middle.x2) / 2, p.x(2000150), 0.15);
       EXPECT_NEAR((middle.y1 + middle.y2) / 2, p.y(3000150), 0.15);
     }},
    {"RecordsMarkedOnBothAxes",
     {endToEnd({{"chromosome", 600000}, {"plasmid_b", 300000}, {"plasmid_c", 100000}}),
      endToEnd({{"chromosome_x", 500000}, {"chromosome_y", 500000}}),
      {{2, 10, 1, 20, 5000, false}}},
     [](const Picture& p) {
       // Positions within records, laid end to end.
       EXPECT_TRUE(
           drawnAt(p.segments("direct"), p.x(900010), p.y(500020), p.x(905010), p.y(505020)));
       std::vector<double> across, along;  // the x of upright lines, the y of level ones
       for (const Element* line : p.all("boundary", "line")) {
         // Upright lines mark joins of target records, level ones those of the reference.
         if (line->number("x1") == line->number("x2"))
           across.push_back(line->number("x1"));
         else
           along.push_back(line->number("y1"));
       }
       const auto near = [](const std::vector<double>& lines, double at) {
         return std::any_of(lines.begin(), lines.end(),
                            [&](double line) { return std::abs(line - at) < 0.15; });
       };
       EXPECT_TRUE(near(across, p.x(600000)));
       EXPECT_TRUE(near(across, p.x(900000)));
       EXPECT_TRUE(near(along, p.y(500000)));
       std::vector<std::string> names;
       for (const Element* t : p.all("record-name", "text")) names.push_back(t->text);
       // plasmid_c, a tenth of its axis, is not asked for, so the case passes with or without its
       // name.
       for (const char* name : {"chromosome", "plasmid_b", "chromosome_x", "chromosome_y"})
         EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
       // Three target records and two reference records.
       EXPECT_EQ(p.all("record", "rect").size(), 5u);
     }},
    {"GenomeAgainstItselfOnBothSidesOfTheDiagonal",
     {endToEnd({{"k12", 1000000}}),
      endToEnd({{"k12", 1000000}}),
      {{0, 100000, 0, 700000, 20000, false}, {0, 200000, 0, 400000, 20000, true}}},
     [](const Picture& p) {
       // Each pair is given once and expected twice, the second time with target and reference
       // swapped. The inverted one still falls when mirrored: 400,000 to 420,000 along x, 220,000
       // down to 200,000 along y.
       const auto direct = p.segments("direct"), inverted = p.segments("inverted");
       EXPECT_TRUE(drawnAt(direct, p.x(100000), p.y(700000), p.x(120000), p.y(720000)));
       EXPECT_TRUE(drawnAt(direct, p.x(700000), p.y(100000), p.x(720000), p.y(120000)));
       EXPECT_TRUE(drawnAt(inverted, p.x(200000), p.y(420000), p.x(220000), p.y(400000)));
       EXPECT_TRUE(drawnAt(inverted, p.x(400000), p.y(220000), p.x(420000), p.y(200000)));
       // The next case has equal lengths under different names and expects no diagonal, so equal
       // length alone must not bring one.
       EXPECT_EQ(p.all("diagonal", "line").size(), 1u);
     }},
    {"TwoGenomesHaveNoDiagonal",
     {endToEnd({{"k12", 1000000}}), endToEnd({{"dh1", 1000000}}), {}},
     [](const Picture& p) { EXPECT_EQ(p.all("diagonal", "line").size(), 0u); }},
    {"LengthsThatReadAlikeAreGivenOnce",
     {endToEnd({{"t", 3000000}}),
      endToEnd({{"r", 3000000}}),
      {{0, 0, 0, 10, 999990, false}, {0, 0, 0, 1000000, 999999, false}}},
     [](const Picture& p) {
       std::vector<std::string> texts;
       for (const Element& e : p.elements)
         if (e.name == "text") texts.push_back(e.text);
       // 999,990 and 999,999 bases both round to 1 Mb, so the text gives one length and not a
       // range.
       EXPECT_NE(std::find(texts.begin(), texts.end(), "2 pairs of 1 Mb"), texts.end());
     }},
    {"NoPositions", {endToEnd({{"t", 0}}), endToEnd({{"r", 0}}), {}}, [](const Picture&) {}},
};

class DotPlot : public testing::TestWithParam<DotCase> {};

TEST_P(DotPlot, ReadsAsDrawn) {
  const Picture p = draw(GetParam().input);
  EXPECT_EQ(p.rendered, std::make_pair(kDotPlotWidth, kDotPlotHeight));
  // Ends the test before anything is measured against a missing or collapsed frame.
  ASSERT_GT(p.area.right - p.area.left, 500);
  EXPECT_EQ(outside(p.elements, {0, 0, kDotPlotWidth, kDotPlotHeight},
                    [](const Element&) { return true; }),
            std::vector<std::string>{})
      << "outside the picture";
  EXPECT_EQ(outside(p.elements, p.area,
                    [](const Element& e) {
                      // Only these kinds are held to the frame; names and record strips may lie
                      // outside it.
                      return e.is("direct") || e.is("inverted") || e.is("grid") ||
                             e.is("boundary") || e.is("diagonal");
                    }),
            std::vector<std::string>{})
      << "outside the plot area";
  EXPECT_EQ(overlappingTexts(p.elements), std::vector<std::string>{});
  // An ASSERT that fails in there leaves only the case's function, which is why it comes last.
  GetParam().expect(p);
}

// Case names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DotPlot, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DotCase>& c) { return c.param.name; });

}  // namespace
