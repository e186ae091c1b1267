/*
 * Builds the pieces of an SVG picture as strings: escaped text, formatted numbers, axis ticks, the
 * opening of the document, a title and a strip of records. Text is fitted by estimating its width
 * from glyph tables, and a name that has to be cut is kept only if the part that tells it from the
 * other names survives. For the strip, names are shortened, their distinct parts found, the labels
 * fitted to their records, and the boundaries to be marked handed back to the caller. The
 * functions keep no state between calls.
 */
#include "relief/tracks/svg-picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace relief::svg {

namespace {

constexpr const char* kEllipsis = "\u2026";

// Bytes of a UTF-8 character after its first have 10 as their top two bits; the code that cuts or
// measures text uses this to stay on character boundaries.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

constexpr const char* kReplacement = "\uFFFD";

// The bytes of the character of well-formed UTF-8 that starts at text[at]
// beyond ASCII, one that XML can hold (not U+FFFE or U+FFFF); 0 when there
// is none: an overlong form, a surrogate, a code beyond U+10FFFF, a cut or
// stray sequence.
std::size_t utf8Length(const std::string& text, std::size_t at) {
  // 0xC0 and 0xC1 could begin only overlong forms and leads above 0xF4 only codes beyond U+10FFFF,
  // so they get length 0 along with stray continuation bytes.
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  if (length == 0 || at + length > text.size()) return 0;
  // The shift leaves a mask for the lead's own bits: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four. The euro sign, E2 82 AC, gives 0x2, then 0x82, then 0x20AC.
  char32_t code = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if (!continuationByte(text[at + k])) return 0;
    code = code << 6 | (static_cast<unsigned char>(text[at + k]) & 0x3F);
  }
  // Indexed by length in bytes, the least code that needs that many. E0 80 80 passes the tests
  // above but yields 0, below 0x800, and is refused as overlong.
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
      code == 0xFFFE || code == 0xFFFF)
    return 0;
  return length;
}

// The advance widths of DejaVu Sans' ASCII glyphs, in thousandths of an em,
// regular and bold.
constexpr short kRegularWidths[95] = {
    318, 401, 460, 838, 636, 950, 780, 275, 390, 390, 500, 838, 318, 361,  318, 337, 636, 636, 636,
    636, 636, 636, 636, 636, 636, 636, 337, 337, 838, 838, 838, 531, 1000, 684, 686, 698, 770, 632,
    575, 775, 752, 295, 295, 656, 557, 863, 748, 787, 603, 787, 695, 635,  611, 732, 684, 989, 685,
    611, 685, 390, 337, 390, 838, 500, 500, 613, 635, 550, 635, 615, 352,  635, 634, 278, 278, 579,
    278, 974, 634, 612, 635, 635, 411, 521, 392, 634, 592, 818, 592, 592,  525, 636, 337, 636, 838};
constexpr short kBoldWidths[95] = {
    348,  456, 521, 838, 696, 1002, 872, 306,  457, 457, 523, 838, 380, 415,  380, 365,
    696,  696, 696, 696, 696, 696,  696, 696,  696, 696, 400, 400, 838, 838,  838, 580,
    1000, 774, 762, 734, 830, 683,  683, 821,  837, 372, 372, 775, 637, 995,  837, 850,
    733,  850, 770, 720, 682, 812,  774, 1103, 771, 724, 725, 457, 365, 457,  838, 500,
    500,  675, 716, 593, 716, 678,  435, 716,  712, 343, 343, 665, 343, 1042, 712, 687,
    716,  716, 493, 595, 478, 712,  652, 924,  645, 652, 582, 712, 365, 712,  838};

}  // namespace

// Makes text fit for XML content and double-quoted attributes. ASCII control characters, tab and
// newline included, are dropped, and so is 0x7f.
std::string escaped(const std::string& text) {
  std::string out;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  for (std::size_t k = 0; k < text.size();) {
    const unsigned char lead = byte(k);
    switch (lead) {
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
        // Control characters add nothing here but are still stepped over below; bytes from 0x80 up
        // go on to the decoder.
        if (lead >= 0x20 && lead < 0x7f) out += static_cast<char>(lead);
    }
    if (lead < 0x80) {
      ++k;
      continue;
    }
    const std::size_t length = utf8Length(text, k);
    // A byte that begins no character stands for one character it spoils.
    out += length ? text.substr(k, length) : kReplacement;
    // After a bad byte only that byte is skipped, so decoding resumes at the next one: a lone 0xE2
    // before an A gives one replacement character and then the A.
    k += length ? length : 1;
  }
  return out;
}

std::string px(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// Up to six significant digits without trailing zeros: 100000 stays in figures, while 1000000
// would read 1e+06, which is why powerOfTen in the silhouette plot writes its own powers from
// there on.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

std::string bases(double count) {
  constexpr PositionUnit kUnits[] = {{1, "bp"}, {1e3, "kb"}, {1e6, "Mb"}, {1e9, "Gb"}};
  // The unit is the first in which the three figures, once rounded, stay
  // below a thousand: 999.7 bp reads "1 kb", not "1e+03 bp".
  const PositionUnit* unit = kUnits;
  char figures[32];
  // The printed text is read back and tested, so the choice of unit agrees with what is shown:
  // 1234567 prints as 1.23e+06, then 1.23e+03, then 1.23 and stops at Mb. The last unit is taken
  // whatever it prints, which ends the loop.
  for (;; ++unit) {
    std::snprintf(figures, sizeof figures, "%.3g", count / unit->size);
    if (unit + 1 == std::end(kUnits) || std::abs(std::strtod(figures, nullptr)) < 1000) break;
  }
  return std::string(figures) + " " + unit->name;
}

// Chosen once from the length of an axis, so that its tick labels share one unit.
PositionUnit unitFor(double positions) {
  if (positions >= 1e6) return {1e6, "Mb"};
  if (positions >= 1e3) return {1e3, "kb"};
  return {1, "bp"};
}

// The step is the smallest of 1, 2, 5 or 10 times a power of ten that is not below an eighth of
// the length, which gives about nine ticks at most. For 4600000 the eighth is 575000 and the
// magnitude 100000; 5 times that falls short, so the step is 1000000 and the ticks run from 0 to
// 4000000. The lower bound of 1 keeps the logarithm defined for an empty axis, which gets the
// single tick 0.
std::vector<double> ticks(double positions) {
  const double raw = std::max(positions / 8, 1.0);
  const double magnitude = std::pow(10, std::floor(std::log10(raw)));
  double step = 10 * magnitude;
  for (const double factor : {1.0, 2.0, 5.0})
    if (factor * magnitude >= raw) {
      step = factor * magnitude;
      break;
    }
  std::vector<double> at;
  // Multiplying instead of adding up steps keeps rounding errors from piling up along the axis.
  for (double k = 0; k * step <= positions; ++k) at.push_back(k * step);
  return at;
}

double textWidth(const std::string& text, double font_size, bool bold) {
  // Each character beyond ASCII (a symbol such as an ellipsis or a dash)
  // counts as a whole em, as wide as the widest of them.
  double thousandths = 0;
  // ASCII control characters count nothing, in step with escaped, which drops them. Continuation
  // bytes add nothing either, so the three bytes of an ellipsis count as one em, 10 pixels at size
  // 10.
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code < 127)
      thousandths += (bold ? kBoldWidths : kRegularWidths)[code - 32];
    else if (!continuationByte(c))
      thousandths += 1000;
  }
  return thousandths / 1000 * font_size;
}

// Returns the text whole if it fits, else its start with an ellipsis, or an empty string when
// fewer than four characters would be left. Callers have to expect the empty result.
std::string fitted(const std::string& text, double width, double font_size, bool bold) {
  if (textWidth(text, font_size, bold) <= width) return text;
  // Whole characters, as many as leave room for the ellipsis.
  const double room = width - textWidth(kEllipsis, font_size, bold);
  double used = 0;
  std::size_t end = 0, characters = 0;
  while (end < text.size()) {
    std::size_t next = end + 1;
    while (next < text.size() && continuationByte(text[next])) ++next;
    used += textWidth(text.substr(end, next - end), font_size, bold);
    if (used > room) break;
    end = next;
    ++characters;
  }
  return characters < 4 ? std::string() : text.substr(0, end) + kEllipsis;
}

// Takes the last non-empty field between bars: "a|b|c|" gives "c" and "abc|" gives "abc". A name
// without bars, or of bars alone, comes back unchanged.
std::string shortName(const std::string& name) {
  const std::size_t end = name.find_last_not_of('|');
  if (end == std::string::npos || name.find('|') == std::string::npos) return name;
  const std::size_t bar = name.rfind('|', end);
  const std::size_t start = bar == std::string::npos ? 0 : bar + 1;
  return name.substr(start, end + 1 - start);
}

// For each name, the shorter way to tell it from the others, as a number of bytes counted from its
// start or its end. Of "contig_10" and "contig_11" the starts differ only at the ninth byte, more
// than half the name, so the end is chosen, where one byte is enough.
std::vector<DistinctPart> distinctParts(const std::vector<std::string>& names) {
  // In sorted order a name shares the most with its neighbours; read
  // backwards, the ends sort the same way.
  const auto shortestUnshared = [&](bool from_end) {
    std::vector<std::string> keys;
    for (const std::string& name : names)
      keys.push_back(from_end ? std::string(name.rbegin(), name.rend()) : name);
    std::vector<std::size_t> order(keys.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    const auto common = [&](std::size_t a, std::size_t b) {
      std::size_t k = 0;
      while (k < keys[a].size() && k < keys[b].size() && keys[a][k] == keys[b][k]) ++k;
      return k;
    };
    std::vector<std::size_t> lengths(names.size());
    for (std::size_t at = 0; at < order.size(); ++at) {
      const std::size_t k = order[at];
      // One byte more than the longest part shared with either neighbour sets the name apart from
      // all the others. A name that is repeated, or that begins another name, is capped at its
      // full size.
      std::size_t same = 0;
      if (at > 0) same = std::max(same, common(k, order[at - 1]));
      if (at + 1 < order.size()) same = std::max(same, common(k, order[at + 1]));
      const std::string& name = names[k];
      std::size_t length = std::min(same + 1, name.size());
      // Whole characters: a start ends before a continuation byte, an end
      // begins on a character's first byte.
      while (length < name.size() &&
             continuationByte(from_end ? name[name.size() - length] : name[length]))
        ++length;
      lengths[k] = length;
    }
    return lengths;
  };
  const std::vector<std::size_t> starts = shortestUnshared(false), ends = shortestUnshared(true);
  std::vector<DistinctPart> parts;
  for (std::size_t k = 0; k < names.size(); ++k) {
    // The start is preferred while it takes no more than half of the name.
    const bool at_end = 2 * starts[k] > names[k].size();
    parts.push_back({at_end, at_end ? ends[k] : starts[k]});
  }
  return parts;
}

// Cuts the name at the side that does not tell it apart. The result is empty when the distinct
// part would not survive, since the label could then be read as another record's.
std::string fittedName(const std::string& name, DistinctPart distinct, double width,
                       double font_size) {
  if (textWidth(name, font_size) <= width) return name;
  if (!distinct.at_end) {
    const std::string start = fitted(name, width, font_size);
    // The whole name did not fit, so a non-empty result ends in the ellipsis; taking off its bytes
    // leaves the number of bytes of the name that were kept.
    const std::size_t kept = start.empty() ? 0 : start.size() - std::strlen(kEllipsis);
    return kept >= distinct.length ? start : std::string();
  }
  // Whole characters from the end, as many as leave room for the ellipsis.
  const double room = width - textWidth(kEllipsis, font_size);
  double used = 0;
  std::size_t begin = name.size(), characters = 0;
  while (begin > 0) {
    std::size_t previous = begin - 1;
    while (previous > 0 && continuationByte(name[previous])) --previous;
    used += textWidth(name.substr(previous, begin - previous), font_size);
    if (used > room) break;
    begin = previous;
    ++characters;
  }
  // For "contig_10" with a distinct end of one byte, "g_10" after the ellipsis is the shortest cut
  // that passes, at four characters.
  if (characters < 4 || name.size() - begin < distinct.length) return "";
  return kEllipsis + name.substr(begin);
}

// Leaves the svg element open; the caller adds the content and the closing tag. The white
// rectangle comes first because SVG paints in document order and later shapes must lie over it.
std::string header(int width, int height, const std::string& title) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
         std::to_string(width) + ' ' + std::to_string(height) +
         "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n<title>" + escaped(title) +
         "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
}

// Shrinks the title in half steps down to two thirds of its size, from 18 to 12 for instance, and
// only then cuts it with an ellipsis.
std::string titleText(const std::string& title, double x, double y, double width,
                      double font_size) {
  double size = font_size;
  const double smallest = font_size * 2 / 3;
  while (size > smallest && textWidth(title, size, true) > width) size -= 0.5;
  return "<text x=\"" + px(x) + "\" y=\"" + px(y) + "\" font-size=\"" + number(size) +
         "\" font-weight=\"bold\">" + escaped(fitted(title, width, size, true)) + "</text>\n";
}

// Labels for the records wide enough to hold their names, placed between `from` and `to`. Distinct
// parts are worked out over all records, so a shortened label is also told apart from records that
// get none. A single record or an axis without positions gets no labels.
std::vector<RecordLabel> recordLabels(const std::vector<RecordSpan>& records, double positions,
                                      double from, double to, double font_size) {
  if (records.size() < 2 || positions <= 0) return {};
  const double scale = (to - from) / positions;
  std::vector<std::string> names;
  for (const RecordSpan& record : records) names.push_back(shortName(record.name));
  const std::vector<DistinctPart> distinct = distinctParts(names);
  // A name keeps this far from its record's ends, so that two names side by
  // side stay apart.
  constexpr double kInset = 3;
  std::vector<RecordLabel> labels;
  for (std::size_t k = 0; k < records.size(); ++k) {
    // The end is summed in double, so start plus length cannot overflow an int.
    const double left = from + records[k].start * scale,
                 right = from + (static_cast<double>(records[k].start) + records[k].length) * scale;
    const std::string text =
        fittedName(names[k], distinct[k], right - left - 2 * kInset, font_size);
    if (!text.empty()) labels.push_back({k, left, right, text, (left + right) / 2});
  }
  return labels;
}

// Returns the strip's markup and appends to `edges` the coordinates where the caller may draw
// boundaries. `to` may be less than `from`, for an axis that runs the other way: sizes are
// measured along a positive length and the direction is applied when a point is placed.
std::string recordStrip(const std::vector<RecordSpan>& records, double positions, Along along,
                        double from, double to, double strip_at, double thickness, double names_at,
                        std::vector<double>& edges) {
  constexpr double kFontSize = 10;
  const double length = std::abs(to - from), direction = to < from ? -1 : 1;
  const auto at = [&](double position) {
    return from + direction * (positions > 0 ? position / positions : 0) * length;
  };
  std::string svg = "<g class=\"record\">\n";
  for (std::size_t k = 0; k < records.size(); ++k) {
    const double a = at(records[k].start),
                 b = at(static_cast<double>(records[k].start) + records[k].length);
    // An SVG rectangle is given by its lowest corner and a size that is not negative, whichever
    // way the axis runs.
    const std::string low = px(std::min(a, b)), span = px(std::abs(b - a));
    svg += along == Along::x ? "<rect x=\"" + low + "\" y=\"" + px(strip_at) + "\" width=\"" +
                                   span + "\" height=\"" + px(thickness)
                             : "<rect x=\"" + px(strip_at) + "\" y=\"" + low + "\" width=\"" +
                                   px(thickness) + "\" height=\"" + span;
    svg += std::string("\" fill=\"") + (k % 2 ? "#9e9e9e" : "#d0d0d0") + "\"><title>" +
           escaped(records[k].name) + "</title></rect>\n";
  }
  svg += "</g>\n<g class=\"record-name\" font-size=\"" + number(kFontSize) +
         "\" text-anchor=\"middle\">\n";
  // Laid out from 0 to length, not from `from` to `to`, because a reversed axis would give
  // negative widths and no name would fit.
  const std::vector<RecordLabel> labels = recordLabels(records, positions, 0, length, kFontSize);
  for (const RecordLabel& label : labels) {
    const double centre = from + direction * label.centre;
    svg += along == Along::x ? "<text x=\"" + px(centre) + "\" y=\"" + px(names_at) + "\">"
                             : "<text transform=\"translate(" + px(names_at) + ' ' + px(centre) +
                                   ") rotate(90)\">";
    svg += escaped(label.text) + "</text>\n";
  }
  // The joins inside the axis, in pixels along it.
  std::vector<double> joins;
  // With the joins at least kJoinSpacing apart on average, each is marked; otherwise only the two
  // ends of the labelled records are. The size test comes first and keeps the divisor, the number
  // of joins, from being zero.
  const bool every_join =
      records.size() < 2 || length / static_cast<double>(records.size() - 1) >= kJoinSpacing;
  if (every_join)
    for (std::size_t k = 1; k < records.size(); ++k)
      joins.push_back((positions > 0 ? records[k].start / positions : 0) * length);
  else
    for (const RecordLabel& label : labels) joins.insert(joins.end(), {label.from, label.to});
  // A line next to the frame would read as part of it.
  constexpr double kFromFrame = 2;
  // Two labelled neighbours both bring the join between them, one as its end and the other as its
  // start; the one-pixel test keeps a single line, and also skips places the caller's list already
  // holds.
  for (const double join : joins)
    if (join >= kFromFrame && join <= length - kFromFrame &&
        std::none_of(edges.begin(), edges.end(),
                     [&](double e) { return std::abs(e - (from + direction * join)) < 1; }))
      edges.push_back(from + direction * join);
  return svg + "</g>\n";
}

}  // namespace relief::svg
