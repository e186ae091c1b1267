#include "relief/tracks/silhouette-plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

constexpr double kLeft = 80, kRight = kPlotWidth - 30, kTop = 70, kBase = 340;
constexpr double kBandTop = kBase + 46, kBandHeight = 14;

std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
  }
  return out;
}

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

std::string px(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// A length or position for the reader: "850 bp", "4.26 kb", "4.17 Mb".
std::string bases(double count) {
  char text[32];
  if (count < 1000)
    std::snprintf(text, sizeof text, "%.3g bp", count);
  else if (count < 1e6)
    std::snprintf(text, sizeof text, "%.3g kb", count / 1e3);
  else
    std::snprintf(text, sizeof text, "%.3g Mb", count / 1e6);
  return text;
}

// A position as the axis shows it, in the axis' unit.
struct PositionUnit {
  double size;
  const char* name;
};

PositionUnit unitFor(int positions) {
  if (positions >= 1000000) return {1e6, "Mb"};
  if (positions >= 1000) return {1e3, "kb"};
  return {1, "bp"};
}

// A step of 1, 2 or 5 times a power of ten giving at most about ten ticks.
double tickStep(double span) {
  const double raw = std::max(span / 10, 1.0);
  const double magnitude = std::pow(10, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 5.0})
    if (factor * magnitude >= raw) return factor * magnitude;
  return 10 * magnitude;
}

}  // namespace

void writeSilhouettePlot(relief::ReplacingFile& file, const std::string& title,
                         const std::vector<RecordSpan>& records, const int* silhouette,
                         const std::vector<RepeatRegion>* regions, int min_height, int merge_gap) {
  const int positions = records.empty() ? 0 : records.back().start + records.back().length;
  const std::string axis_name =
      records.size() == 1 ? records[0].name : std::to_string(records.size()) + " records";
  const double width = kRight - kLeft;
  const int bins = std::max(1, std::min(positions, static_cast<int>(width)));
  std::vector<int> highest(static_cast<std::size_t>(bins), 1);
  int top_value = 1, top_position = 0;
  for (int k = 0; k < positions; ++k) {
    const auto bin = static_cast<std::size_t>(static_cast<long long>(k) * bins / positions);
    highest[bin] = std::max(highest[bin], silhouette[k]);
    if (silhouette[k] > top_value) top_value = silhouette[k], top_position = k;
  }
  const int decades = std::max(1, static_cast<int>(std::ceil(std::log10(top_value) - 1e-9)));
  const auto y = [&](double value) {
    return kBase - std::log10(std::max(value, 1.0)) / decades * (kBase - kTop);
  };
  const auto x = [&](double position) {
    return kLeft + (positions ? position / positions : 0) * width;
  };

  std::ostringstream svg;
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kPlotWidth << "\" height=\""
      << kPlotHeight << "\" viewBox=\"0 0 " << kPlotWidth << ' ' << kPlotHeight
      << "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      << "<text x=\"" << kLeft << "\" y=\"30\" font-size=\"18\" font-weight=\"bold\">"
      << escaped(title) << "</text>\n"
      << "<text x=\"" << kLeft << "\" y=\"52\" font-size=\"13\" fill=\"#555\">"
      << "highest repeat " << top_value << " bases, at " << bases(top_position)
      << "; each bar shows the highest value in " << bases(static_cast<double>(positions) / bins)
      << "</text>\n";

  // Value axis: a line and a label at every power of ten.
  svg << "<g font-size=\"12\" text-anchor=\"end\">\n";
  for (int d = 0; d <= decades; ++d) {
    const double at = y(std::pow(10, d));
    svg << "<line class=\"grid\" x1=\"" << kLeft << "\" x2=\"" << kRight << "\" y1=\"" << px(at)
        << "\" y2=\"" << px(at) << "\" stroke=\"#ddd\"/>\n"
        << "<text x=\"" << kLeft - 8 << "\" y=\"" << px(at + 4) << "\">" << number(std::pow(10, d))
        << "</text>\n";
  }
  svg << "</g>\n"
      << "<text transform=\"translate(22 " << px((kTop + kBase) / 2)
      << ") rotate(-90)\" font-size=\"13\" text-anchor=\"middle\">"
      << "silhouette (bases, log scale)</text>\n";
  if (min_height > 1)
    svg << "<line class=\"threshold\" x1=\"" << kLeft << "\" x2=\"" << kRight << "\" y1=\""
        << px(y(min_height)) << "\" y2=\"" << px(y(min_height))
        << "\" stroke=\"#d62728\" stroke-dasharray=\"4 3\"/>\n"
        << "<text class=\"threshold\" x=\"" << kRight << "\" y=\"" << px(y(min_height) - 4)
        << "\" font-size=\"11\" fill=\"#d62728\" text-anchor=\"end\">height " << min_height
        << "</text>\n";

  // The silhouette, one step per bin.
  svg << "<path class=\"silhouette\" fill=\"#3b6ea5\" stroke=\"#3b6ea5\" stroke-width=\"0.6\" d=\"M"
      << px(kLeft) << ' ' << px(kBase);
  for (int b = 0; b < bins; ++b) {
    const double level = y(highest[static_cast<std::size_t>(b)]);
    svg << "L" << px(kLeft + width * b / bins) << ' ' << px(level) << "L"
        << px(kLeft + width * (b + 1) / bins) << ' ' << px(level);
  }
  svg << "L" << px(kRight) << ' ' << px(kBase) << "Z\"/>\n";

  // Position axis.
  const PositionUnit unit = unitFor(positions);
  const double step = tickStep(positions / unit.size) * unit.size;
  svg << "<line class=\"axis\" x1=\"" << kLeft << "\" x2=\"" << kRight << "\" y1=\"" << kBase
      << "\" y2=\"" << kBase << "\" stroke=\"black\"/>\n"
      << "<line class=\"axis\" x1=\"" << kLeft << "\" x2=\"" << kLeft << "\" y1=\"" << kTop
      << "\" y2=\"" << kBase << "\" stroke=\"black\"/>\n"
      << "<g font-size=\"12\" text-anchor=\"middle\">\n";
  for (double at = 0; at <= positions; at += step)
    svg << "<line x1=\"" << px(x(at)) << "\" x2=\"" << px(x(at)) << "\" y1=\"" << kBase
        << "\" y2=\"" << kBase + 5 << "\" stroke=\"black\"/>\n"
        << "<text x=\"" << px(x(at)) << "\" y=\"" << kBase + 19 << "\">" << number(at / unit.size)
        << "</text>\n";
  svg << "</g>\n"
      << "<text x=\"" << px((kLeft + kRight) / 2) << "\" y=\"" << kBase + 37
      << "\" font-size=\"13\" text-anchor=\"middle\">position on " << escaped(axis_name) << " ("
      << unit.name << ")</text>\n";

  if (regions) {
    svg << "<text x=\"" << kLeft - 8 << "\" y=\"" << px(kBandTop + 11)
        << "\" font-size=\"12\" text-anchor=\"end\">repeats</text>\n"
        << "<rect x=\"" << kLeft << "\" y=\"" << kBandTop << "\" width=\"" << width
        << "\" height=\"" << kBandHeight << "\" fill=\"#f4f4f4\"/>\n"
        << "<g class=\"region\" fill=\"#d62728\">\n";
    for (const RepeatRegion& region : *regions) {
      const int offset = records[static_cast<std::size_t>(region.record)].start;
      svg << "<rect x=\"" << px(x(offset + region.start)) << "\" y=\"" << kBandTop << "\" width=\""
          << px(std::max(1.5, x(offset + region.end) - x(offset + region.start))) << "\" height=\""
          << kBandHeight << "\"/>\n";
    }
    svg << "</g>\n"
        << "<text x=\"" << kLeft << "\" y=\"" << px(kBandTop + kBandHeight + 18)
        << "\" font-size=\"12\" fill=\"#555\">" << regions->size()
        << " repeat regions: runs of silhouette \u2265 " << min_height
        << (merge_gap > 0 ? ", joined across gaps \u2264 " + bases(merge_gap) : std::string())
        << "</text>\n";
  }
  svg << "</svg>\n";
  const std::string text = svg.str();
  file.write(text.data(), text.size());
}
