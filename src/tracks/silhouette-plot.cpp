#include "relief/tracks/silhouette-plot.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "relief/tracks/svg-picture.h"

namespace {

using namespace relief::svg;

// The plot area runs from kLeft to kRight and from the top (lower with a
// strip of records above it) down to kBase; the margin on the right holds
// the threshold's value.
constexpr double kLeft = 80, kRight = kPlotWidth - 60, kBase = 340;
constexpr double kTopAlone = 66, kTopWithRecords = 88;
constexpr double kNamesY = 70, kStripTop = 74, kStripHeight = 8;
constexpr double kBandTop = 382, kBandHeight = 18, kLengthsY = 412, kLegendY = 431;
constexpr double kSubtitleSize = 13;
constexpr const char* kThresholdColour = "#d62728";
constexpr const char* kBarColour = "#3b6ea5";

// A label of the value axis, 10 to the power `d`: in figures while they fit
// the margin, then as a power ("10⁶").
std::string powerOfTen(int d) {
  static const char* const kSuperscripts[] = {"\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
                                              "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
  if (d < 6) return number(std::pow(10, d));
  std::string power = "10";
  for (const char digit : std::to_string(d)) power += kSuperscripts[digit - '0'];
  return power;
}

// Repeat regions fall into classes by length, each drawn taller and darker
// than the one before, so that an rRNA operon (about 5 kb) and an insertion
// element (about 1.2 kb) look different at any scale.
struct LengthClass {
  int below;  // the class holds lengths under this
  const char* name;
  double height;
  const char* colour;
};
constexpr LengthClass kLengthClasses[] = {{1000, "< 1 kb", 5, "#fdae61"},
                                          {2000, "1\u20132 kb", 8, "#f46d43"},
                                          {4000, "2\u20134 kb", 11, "#d73027"},
                                          {8000, "4\u20138 kb", 14, "#a50026"},
                                          {0, "\u2265 8 kb", 18, "#4d0026"}};
constexpr std::size_t kLengthClassCount = sizeof kLengthClasses / sizeof kLengthClasses[0];
// The longest regions, this many, are labelled with their lengths where the
// labels do not run into each other.
constexpr std::size_t kLengthLabels = 6;

std::size_t lengthClass(int length) {
  std::size_t c = 0;
  while (c + 1 < kLengthClassCount && length >= kLengthClasses[c].below) ++c;
  return c;
}

// Where a position of the whole target lies across the plot.
struct PositionAxis {
  double positions;
  double x(double position) const {
    return kLeft + (positions > 0 ? position / positions : 0) * (kRight - kLeft);
  }
};

// The line under the title: where the highest value lies (in a record of
// several, named as the strip names it and shortened to the room the rest
// leaves) and what a bar stands for.
std::string subtitle(const std::vector<RecordSpan>& records, int top_value, int top_position,
                     double per_bar, double width) {
  const std::string value = "highest repeat " + std::to_string(top_value) + " bases, at ";
  const std::string bar = "; each bar shows the highest value in " + bases(per_bar);
  if (records.size() < 2) return value + bases(top_position) + bar;
  std::size_t k = 0;
  while (k + 1 < records.size() && records[k + 1].start <= top_position) ++k;
  std::vector<std::string> names;
  for (const RecordSpan& record : records) names.push_back(shortName(record.name));
  const std::string place = bases(top_position - records[k].start) + " of ";
  const double room = width - textWidth(value + place + bar, kSubtitleSize);
  const std::string name = fittedName(names[k], distinctParts(names)[k], room, kSubtitleSize);
  return value + place + (name.empty() ? "record " + std::to_string(k + 1) : name) + bar;
}

// The records in a strip above the plot, the named ones marked off across it.
void drawRecords(std::ostringstream& svg, const std::vector<RecordSpan>& records,
                 const PositionAxis& axis, double top) {
  std::vector<double> edges;
  svg << recordStrip(records, axis.positions, Along::x, kLeft, kRight, kStripTop, kStripHeight,
                     kNamesY, edges)
      << "<g class=\"boundary\" stroke=\"#999\" stroke-dasharray=\"2 2\">\n";
  for (const double x : edges)
    svg << "<line x1=\"" << px(x) << "\" x2=\"" << px(x) << "\" y1=\"" << top << "\" y2=\"" << kBase
        << "\"/>\n";
  svg << "</g>\n";
}

void drawRegions(std::ostringstream& svg, const std::vector<RecordSpan>& records,
                 const std::vector<RepeatRegion>& regions, const PositionAxis& axis) {
  const auto from = [&](const RepeatRegion& r) {
    return axis.x(records[static_cast<std::size_t>(r.record)].start + r.start);
  };
  const auto to = [&](const RepeatRegion& r) {
    return std::max(from(r) + 1.5,
                    axis.x(records[static_cast<std::size_t>(r.record)].start + r.end));
  };
  svg << "<text x=\"" << kLeft - 8 << "\" y=\"" << px(kBandTop + 13)
      << "\" font-size=\"12\" text-anchor=\"end\">repeats</text>\n"
      << "<rect class=\"band\" x=\"" << kLeft << "\" y=\"" << kBandTop << "\" width=\""
      << kRight - kLeft << "\" height=\"" << kBandHeight << "\" fill=\"#f4f4f4\"/>\n";
  // Shorter classes first, so that a long region is never hidden under a short one.
  for (std::size_t c = 0; c < kLengthClassCount; ++c) {
    const LengthClass& look = kLengthClasses[c];
    svg << "<g class=\"region\" fill=\"" << look.colour << "\">\n";
    for (const RepeatRegion& r : regions)
      if (lengthClass(r.end - r.start) == c)
        svg << "<rect x=\"" << px(from(r)) << "\" y=\"" << px(kBandTop + kBandHeight - look.height)
            << "\" width=\"" << px(to(r) - from(r)) << "\" height=\"" << look.height << "\"/>\n";
    svg << "</g>\n";
  }

  std::vector<std::size_t> longest(regions.size());
  for (std::size_t k = 0; k < longest.size(); ++k) longest[k] = k;
  std::stable_sort(longest.begin(), longest.end(), [&](std::size_t a, std::size_t b) {
    return regions[a].end - regions[a].start > regions[b].end - regions[b].start;
  });
  longest.resize(std::min(longest.size(), kLengthLabels));
  std::vector<std::pair<double, double>> taken;
  svg << "<g class=\"region-length\" font-size=\"11\" text-anchor=\"middle\" fill=\"#555\">\n";
  for (const std::size_t k : longest) {
    const RepeatRegion& r = regions[k];
    const std::string text = bases(r.end - r.start);
    const double centre = (from(r) + to(r)) / 2, half = textWidth(text, 11) / 2 + 3;
    if (centre - half < 0 || centre + half > kPlotWidth) continue;
    if (std::any_of(taken.begin(), taken.end(), [&](const auto& t) {
          return centre - half < t.second && t.first < centre + half;
        }))
      continue;
    taken.emplace_back(centre - half, centre + half);
    svg << "<text x=\"" << px(centre) << "\" y=\"" << kLengthsY << "\">" << text << "</text>\n";
  }
  svg << "</g>\n";
}

// The line under the plot that says what the bars, the dashed line and the
// band's marks stand for.
void drawLegend(std::ostringstream& svg, const std::vector<RepeatRegion>* regions, int min_height,
                int merge_gap) {
  constexpr double kSize = 12;
  // The items after the bars' from `x` on; returns where they end.
  const auto drawRest = [&](std::ostringstream& out, double x) {
    // Each item of the legend: its words, then `gap` pixels to the next.
    const auto text = [&](const std::string& words, double gap) {
      out << "<text x=\"" << px(x) << "\" y=\"" << kLegendY << "\">" << escaped(words)
          << "</text>\n";
      x += textWidth(words, kSize) + gap;
    };
    if (min_height > 1) {
      out << "<line x1=\"" << px(x) << "\" x2=\"" << px(x + 20) << "\" y1=\"" << kLegendY - 4
          << "\" y2=\"" << kLegendY - 4 << "\" stroke=\"" << kThresholdColour
          << "\" stroke-dasharray=\"4 3\"/>\n";
      x += 28;
      text("--min-height " + std::to_string(min_height), 14);
    }
    if (regions) {
      text(std::to_string(regions->size()) +
               (regions->size() == 1 ? " repeat region" : " repeat regions") +
               ": runs of silhouette \u2265 " + std::to_string(min_height) +
               (merge_gap > 0 ? ", joined across gaps \u2264 " + bases(merge_gap) : std::string()) +
               "; length",
           6);
      for (const LengthClass& look : kLengthClasses) {
        out << "<rect x=\"" << px(x) << "\" y=\"" << kLegendY - 10
            << "\" width=\"10\" height=\"10\" fill=\"" << look.colour << "\"/>\n";
        x += 14;
        text(look.name, 10);
      }
    }
    return x;
  };
  // The bars say what they are at length where the rest leaves room.
  std::ostringstream measured;
  const double rest = drawRest(measured, 0);
  const std::string bars_long = "silhouette: the longest repeat over each position",
                    bars_short = "silhouette";
  const std::string& bars = kLeft + 14 + textWidth(bars_long, kSize) + 14 + rest <= kPlotWidth - 10
                                ? bars_long
                                : bars_short;
  svg << "<g class=\"legend\" font-size=\"" << kSize << "\" fill=\"#555\">\n"
      << "<rect x=\"" << px(kLeft) << "\" y=\"" << kLegendY - 10
      << "\" width=\"10\" height=\"10\" fill=\"" << kBarColour << "\"/>\n"
      << "<text x=\"" << px(kLeft + 14) << "\" y=\"" << kLegendY << "\">" << bars << "</text>\n";
  drawRest(svg, kLeft + 14 + textWidth(bars, kSize) + 14);
  svg << "</g>\n";
}

}  // namespace

void writeSilhouettePlot(relief::ReplacingFile& file, const std::string& title,
                         const std::vector<RecordSpan>& records, const int* silhouette,
                         const std::vector<RepeatRegion>* regions, int min_height, int merge_gap) {
  const int positions = records.empty() ? 0 : records.back().start + records.back().length;
  const PositionAxis axis{static_cast<double>(positions)};
  const bool several = records.size() > 1;
  const double top = several ? kTopWithRecords : kTopAlone;
  const double width = kRight - kLeft;
  const int bins = std::max(1, std::min(positions, static_cast<int>(width)));
  std::vector<int> highest(static_cast<std::size_t>(bins), 1);
  int top_value = 1, top_position = 0;
  for (int k = 0; k < positions; ++k) {
    const auto bin = static_cast<std::size_t>(static_cast<long long>(k) * bins / positions);
    highest[bin] = std::max(highest[bin], silhouette[k]);
    if (silhouette[k] > top_value) top_value = silhouette[k], top_position = k;
  }
  // The value axis reaches the threshold too, so that its line always lies
  // on the axis, however far above the data it is.
  const double axis_top = std::max(top_value, min_height);
  const int decades = std::max(1, static_cast<int>(std::ceil(std::log10(axis_top) - 1e-9)));
  const auto y = [&](double value) {
    return kBase - std::log10(std::max(value, 1.0)) / decades * (kBase - top);
  };

  std::ostringstream svg;
  svg << header(kPlotWidth, kPlotHeight, title) << titleText(title, kLeft, 28, kRight - kLeft, 18)
      << "<text x=\"" << kLeft << "\" y=\"48\" font-size=\"" << number(kSubtitleSize)
      << "\" fill=\"#555\">"
      << escaped(subtitle(records, top_value, top_position, static_cast<double>(positions) / bins,
                          kRight - kLeft))
      << "</text>\n";
  if (several) drawRecords(svg, records, axis, top);

  // Value axis: a line and a label at every power of ten.
  svg << "<g font-size=\"12\" text-anchor=\"end\">\n";
  for (int d = 0; d <= decades; ++d) {
    const double at = y(std::pow(10, d));
    svg << "<line class=\"grid\" x1=\"" << kLeft << "\" x2=\"" << kRight << "\" y1=\"" << px(at)
        << "\" y2=\"" << px(at) << "\" stroke=\"#ddd\"/>\n"
        << "<text x=\"" << kLeft - 8 << "\" y=\"" << px(at + 4) << "\">" << powerOfTen(d)
        << "</text>\n";
  }
  svg << "</g>\n"
      << "<text transform=\"translate(22 " << px((top + kBase) / 2)
      << ") rotate(-90)\" font-size=\"13\" text-anchor=\"middle\">"
      << "silhouette (bases, log scale)</text>\n";

  // The silhouette, one step per bin.
  svg << "<path class=\"silhouette\" fill=\"" << kBarColour << "\" stroke=\"" << kBarColour
      << "\" stroke-width=\"0.6\" d=\"M" << px(kLeft) << ' ' << px(kBase);
  for (int b = 0; b < bins; ++b) {
    const double level = y(highest[static_cast<std::size_t>(b)]);
    svg << "L" << px(kLeft + width * b / bins) << ' ' << px(level) << "L"
        << px(kLeft + width * (b + 1) / bins) << ' ' << px(level);
  }
  svg << "L" << px(kRight) << ' ' << px(kBase) << "Z\"/>\n";

  // The threshold over the bars, its value in the margin beside the plot.
  if (min_height > 1) {
    const std::string at = px(y(min_height)), value = std::to_string(min_height);
    svg << "<line class=\"threshold\" x1=\"" << kLeft << "\" x2=\"" << kRight << "\" y1=\"" << at
        << "\" y2=\"" << at << "\" stroke=\"" << kThresholdColour
        << "\" stroke-dasharray=\"4 3\"/>\n";
    if (textWidth(value, 11) <= kPlotWidth - kRight - 10)
      svg << "<text class=\"threshold\" x=\"" << kRight + 6 << "\" y=\"" << px(y(min_height) + 4)
          << "\" font-size=\"11\" fill=\"" << kThresholdColour << "\">" << value << "</text>\n";
  }

  // Position axis.
  const PositionUnit unit = unitFor(positions);
  svg << "<line class=\"axis\" x1=\"" << kLeft << "\" x2=\"" << kRight << "\" y1=\"" << kBase
      << "\" y2=\"" << kBase << "\" stroke=\"black\"/>\n"
      << "<line class=\"axis\" x1=\"" << kLeft << "\" x2=\"" << kLeft << "\" y1=\"" << top
      << "\" y2=\"" << kBase << "\" stroke=\"black\"/>\n"
      << "<g font-size=\"12\" text-anchor=\"middle\">\n";
  for (const double at : ticks(positions))
    svg << "<line x1=\"" << px(axis.x(at)) << "\" x2=\"" << px(axis.x(at)) << "\" y1=\"" << kBase
        << "\" y2=\"" << kBase + 5 << "\" stroke=\"black\"/>\n"
        << "<text x=\"" << px(axis.x(at)) << "\" y=\"" << kBase + 16 << "\">"
        << number(at / unit.size) << "</text>\n";
  svg << "</g>\n"
      << "<text x=\"" << px((kLeft + kRight) / 2) << "\" y=\"" << kBase + 33
      << "\" font-size=\"13\" text-anchor=\"middle\">"
      << (several ? "position in the " + std::to_string(records.size()) + " records, end to end"
                  : std::string("position"))
      << " (" << unit.name << ")</text>\n";

  if (regions) drawRegions(svg, records, *regions, axis);
  drawLegend(svg, regions, min_height, merge_gap);
  svg << "</svg>\n";
  const std::string text = svg.str();
  file.write(text.data(), text.size());
}
