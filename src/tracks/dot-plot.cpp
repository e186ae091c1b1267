#include "relief/tracks/dot-plot.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <sstream>

#include "relief/tracks/svg-picture.h"

namespace {

using namespace relief::svg;

// The plot area is a square; the strips of records lie above it and to its
// right, the title, the line under it and the legend above them.
constexpr double kLeft = 90, kTop = 100, kSide = 740;
constexpr double kRight = kLeft + kSide, kBottom = kTop + kSide;
constexpr double kTitleY = 28, kSubtitleY = 48, kLegendY = 66;
constexpr double kNamesY = 84, kStripTop = 88, kStripThickness = 8;
constexpr double kTextSize = 13;
constexpr double kStripLeft = kRight + 4, kNamesX = kStripLeft + kStripThickness + 6;
// Shorter segments are drawn this long, in pixels.
constexpr double kShortest = 5;
constexpr const char* kDirectColour = "#0072b2";
constexpr const char* kInvertedColour = "#d55e00";

long long totalLength(const std::vector<RecordSpan>& records) {
  return records.empty() ? 0 : static_cast<long long>(records.back().start) + records.back().length;
}

bool sameRecords(const std::vector<RecordSpan>& a, const std::vector<RecordSpan>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const RecordSpan& x, const RecordSpan& y) {
                      return x.name == y.name && x.start == y.start && x.length == y.length;
                    });
}

// A segment in tenths of a pixel, the precision it is written with, so that
// pairs that fall on the same pixels are drawn once.
using Segment = std::array<long, 4>;

long tenths(double pixels) { return std::lround(pixels * 10); }

// The segment of `length` bases from (x, y) in the pixels of the plot,
// rising or falling, stretched about its middle to kShortest when shorter.
Segment segment(double x, double y, double length, double x_scale, double y_scale, bool falling) {
  double dx = length * x_scale, dy = (falling ? 1 : -1) * length * y_scale;
  const double drawn = std::hypot(dx, dy);
  const double mid_x = x + dx / 2, mid_y = y + dy / 2;
  if (drawn < kShortest) {
    const double stretch = drawn > 0 ? kShortest / drawn : 0;
    dx = drawn > 0 ? dx * stretch : kShortest / std::sqrt(2.0);
    dy = drawn > 0 ? dy * stretch : (falling ? 1 : -1) * kShortest / std::sqrt(2.0);
  }
  // A stretched segment at an edge moves inwards, to stay inside the plot.
  const double shift_x = std::max(0.0, kLeft - (mid_x - std::abs(dx) / 2)) -
                         std::max(0.0, mid_x + std::abs(dx) / 2 - kRight);
  const double shift_y = std::max(0.0, kTop - (mid_y - std::abs(dy) / 2)) -
                         std::max(0.0, mid_y + std::abs(dy) / 2 - kBottom);
  return {tenths(mid_x + shift_x - dx / 2), tenths(mid_y + shift_y - dy / 2),
          tenths(mid_x + shift_x + dx / 2), tenths(mid_y + shift_y + dy / 2)};
}

// A coordinate in tenths of a pixel as px() writes it: millions of them in a
// plot of many pairs, so without a formatted print each.
void appendTenths(std::string& out, long tenths) {
  if (tenths < 0) out += '-', tenths = -tenths;
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, tenths / 10).ptr;
  out.append(digits, end);
  out += '.';
  out += static_cast<char>('0' + tenths % 10);
}

void drawSegments(std::ostringstream& svg, std::vector<Segment>& segments, const char* kind,
                  const char* colour) {
  std::sort(segments.begin(), segments.end());
  segments.erase(std::unique(segments.begin(), segments.end()), segments.end());
  std::string d;
  d.reserve(segments.size() * 28);
  for (const Segment& s : segments) {
    d += 'M';
    appendTenths(d, s[0]);
    d += ' ';
    appendTenths(d, s[1]);
    d += 'L';
    appendTenths(d, s[2]);
    d += ' ';
    appendTenths(d, s[3]);
  }
  svg << "<path class=\"" << kind << "\" fill=\"none\" stroke=\"" << colour
      << "\" stroke-width=\"1.5\" stroke-linecap=\"round\" d=\"" << d << "\"/>\n";
}

// Ticks, grid lines and labels of one axis; `vertical` for the reference's.
void drawAxis(std::ostringstream& svg, long long positions, bool vertical,
              const std::string& label) {
  const PositionUnit unit = unitFor(static_cast<double>(positions));
  const auto at = [&](double position) {
    const double fraction = positions > 0 ? position / static_cast<double>(positions) : 0;
    return vertical ? kBottom - fraction * kSide : kLeft + fraction * kSide;
  };
  svg << "<g font-size=\"12\" text-anchor=\"" << (vertical ? "end" : "middle") << "\">\n";
  for (const double position : ticks(static_cast<double>(positions))) {
    const std::string p = px(at(position));
    if (vertical)
      svg << "<line class=\"grid\" x1=\"" << kLeft << "\" x2=\"" << kRight << "\" y1=\"" << p
          << "\" y2=\"" << p << "\" stroke=\"#eee\"/>\n"
          << "<line x1=\"" << kLeft - 5 << "\" x2=\"" << kLeft << "\" y1=\"" << p << "\" y2=\"" << p
          << "\" stroke=\"black\"/>\n"
          << "<text x=\"" << kLeft - 8 << "\" y=\"" << px(at(position) + 4) << "\">"
          << number(position / unit.size) << "</text>\n";
    else
      svg << "<line class=\"grid\" x1=\"" << p << "\" x2=\"" << p << "\" y1=\"" << kTop
          << "\" y2=\"" << kBottom << "\" stroke=\"#eee\"/>\n"
          << "<line x1=\"" << p << "\" x2=\"" << p << "\" y1=\"" << kBottom << "\" y2=\""
          << kBottom + 5 << "\" stroke=\"black\"/>\n"
          << "<text x=\"" << p << "\" y=\"" << kBottom + 18 << "\">" << number(position / unit.size)
          << "</text>\n";
  }
  svg << "</g>\n";
  if (vertical)
    svg << "<text transform=\"translate(24 " << px(kTop + kSide / 2)
        << ") rotate(-90)\" font-size=\"" << kTextSize << "\" text-anchor=\"middle\">"
        << escaped(label) << "</text>\n";
  else
    svg << "<text x=\"" << px(kLeft + kSide / 2) << "\" y=\"" << kBottom + 38 << "\" font-size=\""
        << kTextSize << "\" text-anchor=\"middle\">" << escaped(label) << "</text>\n";
}

// A count for the reader, its thousands apart: "1,951,000".
std::string counted(std::size_t n) {
  std::string digits = std::to_string(n);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

// An axis's title: the genome's name, cut at its end to leave room for the
// rest, which tells the records and the unit.
std::string axisName(const std::string& name, const std::vector<RecordSpan>& records,
                     long long positions) {
  const std::string rest =
      std::string(" position") +
      (records.size() > 1 ? ", " + std::to_string(records.size()) + " records end to end"
                          : std::string()) +
      " (" + unitFor(static_cast<double>(positions)).name + ")";
  const std::string shown = fitted(name, kSide - textWidth(rest, kTextSize), kTextSize);
  return (shown.empty() ? std::string("sequence") : shown) + rest;
}

// The pairs drawn: all of them, or the longest kDotPlotMostPairs. Of the
// pairs of the shortest length drawn, those taken are spread evenly over
// their order, so that where they lie shows where all of them lie.
std::vector<const RepeatPair*> drawnPairs(const std::vector<RepeatPair>& pairs) {
  std::vector<const RepeatPair*> drawn;
  if (pairs.size() <= kDotPlotMostPairs) {
    for (const RepeatPair& p : pairs) drawn.push_back(&p);
    return drawn;
  }
  std::vector<int> lengths;
  lengths.reserve(pairs.size());
  for (const RepeatPair& p : pairs) lengths.push_back(p.length);
  std::nth_element(lengths.begin(), lengths.begin() + (kDotPlotMostPairs - 1), lengths.end(),
                   std::greater<>());
  const int cut = lengths[kDotPlotMostPairs - 1];
  std::vector<const RepeatPair*> at_cut;
  for (const RepeatPair& p : pairs) {
    if (p.length > cut) drawn.push_back(&p);
    if (p.length == cut) at_cut.push_back(&p);
  }
  const std::size_t wanted = kDotPlotMostPairs - drawn.size();
  for (std::size_t k = 0; k < wanted; ++k) drawn.push_back(at_cut[k * at_cut.size() / wanted]);
  return drawn;
}

}  // namespace

void writeDotPlot(relief::ReplacingFile& file, const DotPlotNames& names,
                  const std::vector<RecordSpan>& target_records,
                  const std::vector<RecordSpan>& reference_records,
                  const std::vector<RepeatPair>& pairs) {
  const long long x_positions = totalLength(target_records),
                  y_positions = totalLength(reference_records);
  const double x_scale = x_positions > 0 ? kSide / static_cast<double>(x_positions) : 0,
               y_scale = y_positions > 0 ? kSide / static_cast<double>(y_positions) : 0;
  const bool itself = sameRecords(target_records, reference_records);

  std::vector<Segment> direct, inverted;
  for (const RepeatPair* p : drawnPairs(pairs)) {
    const double t = target_records[static_cast<std::size_t>(p->record1)].start + p->start1;
    const double r = reference_records[static_cast<std::size_t>(p->record2)].start + p->start2;
    std::vector<Segment>& to = p->inverted ? inverted : direct;
    // An inverted pair runs from the reference copy's end down to its start.
    const double top = r + (p->inverted ? p->length : 0);
    to.push_back(segment(kLeft + t * x_scale, kBottom - top * y_scale, p->length, x_scale, y_scale,
                         p->inverted));
    if (itself) {
      const double mirrored_top = t + (p->inverted ? p->length : 0);
      to.push_back(segment(kLeft + r * x_scale, kBottom - mirrored_top * y_scale, p->length,
                           x_scale, y_scale, p->inverted));
    }
  }
  std::size_t direct_pairs = 0;
  int shortest = 0, longest = 0;
  for (const RepeatPair& p : pairs) {
    direct_pairs += !p.inverted;
    shortest = shortest == 0 ? p.length : std::min(shortest, p.length);
    longest = std::max(longest, p.length);
  }

  std::ostringstream svg;
  svg << header(kDotPlotWidth, kDotPlotHeight, names.title)
      << titleText(names.title, kLeft, kTitleY, kDotPlotWidth - kLeft - 10, 18);

  // Under the title: how many pairs of what lengths, and how many are left out.
  const std::string from = bases(shortest), to = bases(longest);
  std::string about = pairs.empty() ? std::string("no pairs")
                                    : counted(pairs.size()) +
                                          (pairs.size() == 1 ? " pair of " : " pairs of ") + from +
                                          (to != from ? " to " + to : "");
  if (pairs.size() > kDotPlotMostPairs)
    about += "; the longest " + counted(kDotPlotMostPairs) + " drawn, " +
             counted(pairs.size() - kDotPlotMostPairs) + " left out";
  svg << "<text class=\"subtitle\" x=\"" << kLeft << "\" y=\"" << kSubtitleY << "\" font-size=\""
      << kTextSize << "\" fill=\"#555\">" << escaped(about) << "</text>\n";

  // The legend: a sample of each kind of segment with its count.
  svg << "<g class=\"legend\" font-size=\"" << kTextSize << "\" fill=\"#555\">\n";
  double x = kLeft;
  for (const bool falling : {false, true}) {
    const std::string words = counted(falling ? pairs.size() - direct_pairs : direct_pairs) +
                              (falling ? " inverted" : " direct");
    svg << "<line x1=\"" << px(x) << "\" x2=\"" << px(x + 14) << "\" y1=\""
        << kLegendY - (falling ? 10 : 3) << "\" y2=\"" << kLegendY - (falling ? 3 : 10)
        << "\" stroke=\"" << (falling ? kInvertedColour : kDirectColour)
        << "\" stroke-width=\"2\" stroke-linecap=\"round\"/>\n"
        << "<text x=\"" << px(x + 20) << "\" y=\"" << kLegendY << "\">" << words << "</text>\n";
    x += 20 + textWidth(words, kTextSize) + 16;
  }
  if (!pairs.empty())
    svg << "<text x=\"" << px(x) << "\" y=\"" << kLegendY << "\">each drawn at least "
        << number(kShortest) << " px long</text>\n";
  svg << "</g>\n";

  drawAxis(svg, x_positions, false, axisName(names.target, target_records, x_positions));
  drawAxis(svg, y_positions, true, axisName(names.reference, reference_records, y_positions));

  std::vector<double> x_edges, y_edges;
  if (target_records.size() > 1)
    svg << recordStrip(target_records, static_cast<double>(x_positions), Along::x, kLeft, kRight,
                       kStripTop, kStripThickness, kNamesY, x_edges);
  if (reference_records.size() > 1)
    svg << recordStrip(reference_records, static_cast<double>(y_positions), Along::y, kBottom, kTop,
                       kStripLeft, kStripThickness, kNamesX, y_edges);
  svg << "<g class=\"boundary\" stroke=\"#999\" stroke-dasharray=\"2 2\">\n";
  for (const double e : x_edges)
    svg << "<line x1=\"" << px(e) << "\" x2=\"" << px(e) << "\" y1=\"" << kTop << "\" y2=\""
        << kBottom << "\"/>\n";
  for (const double e : y_edges)
    svg << "<line x1=\"" << kLeft << "\" x2=\"" << kRight << "\" y1=\"" << px(e) << "\" y2=\""
        << px(e) << "\"/>\n";
  svg << "</g>\n";

  if (itself && x_positions > 0)
    svg << "<line class=\"diagonal\" x1=\"" << kLeft << "\" y1=\"" << kBottom << "\" x2=\""
        << kRight << "\" y2=\"" << kTop << "\" stroke=\"#ccc\"/>\n";
  drawSegments(svg, direct, "direct", kDirectColour);
  drawSegments(svg, inverted, "inverted", kInvertedColour);

  svg << "<rect class=\"axis\" x=\"" << kLeft << "\" y=\"" << kTop << "\" width=\"" << kSide
      << "\" height=\"" << kSide << "\" fill=\"none\" stroke=\"black\"/>\n</svg>\n";
  const std::string text = svg.str();
  file.write(text.data(), text.size());
}
