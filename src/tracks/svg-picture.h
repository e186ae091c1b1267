#ifndef RELIEF_TRACKS_SVG_PICTURE_H
#define RELIEF_TRACKS_SVG_PICTURE_H

#include <string>
#include <vector>

#include "relief/tracks/record-span.h"

// What the pictures relief draws share: text and numbers as SVG wants them,
// lengths and positions for a reader, axis ticks, and the room that text and
// record names take.
namespace relief::svg {

// Text for an element or an attribute: markup characters as entities, control
// characters dropped, and each byte that is not part of well-formed UTF-8
// that XML can hold (a Latin-1 letter, a cut sequence, a surrogate, U+FFFE)
// as U+FFFD, so that no name makes a picture ill-formed.
std::string escaped(const std::string& text);

// A coordinate to a tenth of a pixel.
std::string px(double value);

// A value with up to six significant digits and no trailing zeros.
std::string number(double value);

// A length or position for the reader, three figures in the unit that keeps
// them below a thousand: "850 bp", "4.26 kb", "4.17 Mb".
std::string bases(double count);

// The unit of a position axis that spans `positions`: bp, kb or Mb.
struct PositionUnit {
  double size;
  const char* name;
};
PositionUnit unitFor(double positions);

// The positions 0, s, 2s, ... up to `positions` where an axis over them has
// its ticks: s is 1, 2 or 5 times a power of ten, for at most about eight.
std::vector<double> ticks(double positions);

// The width of `text` (UTF-8) at `font_size` pixels in DejaVu Sans, the font
// the pictures ask for first; the fonts that stand in for it are narrower.
double textWidth(const std::string& text, double font_size, bool bold = false);

// `text` cut at the end, with an ellipsis, to fit `width`; empty when fewer
// than four characters would be left.
std::string fitted(const std::string& text, double width, double font_size, bool bold = false);

// The part of a record name worth showing in little room: the last field of
// a name made of '|'-separated fields (the accession of
// "gi|386593590|ref|NC_017625.1|"), else the whole name.
std::string shortName(const std::string& name);

// The part of a name that tells it from the other names it is shown among:
// the shortest start that no other name begins with, or, where that reaches
// past the name's middle (accessions after a common organism name), the
// shortest end that no other name ends with ("…CP003225.1"). In bytes of
// whole characters.
struct DistinctPart {
  bool at_end;
  std::size_t length;
};
std::vector<DistinctPart> distinctParts(const std::vector<std::string>& names);

// `name` cut with an ellipsis to fit `width`, keeping the end that holds its
// distinct part. Empty when that part does not fit, or fewer than four
// characters would be left.
std::string fittedName(const std::string& name, DistinctPart distinct, double width,
                       double font_size);

// The start of a standalone picture: white, `title` as its document title.
std::string header(int width, int height, const std::string& title);

// The title line at (x, y): bold at `font_size` pixels, smaller down to two
// thirds of that when it is wider than `width`, cut to fit beyond that.
std::string titleText(const std::string& title, double x, double y, double width, double font_size);

// A record's name placed along an axis: the pixels its record spans, and the
// name, centred at `centre`.
struct RecordLabel {
  std::size_t record;
  double from, to;
  std::string text;
  double centre;
};

// Names for the larger of `records` (laid end to end over `positions`) on an
// axis running from pixel `from` to `to`, in record order: each the short
// name of its record, cut by fittedName to the record's width, centred over
// it, so that no name reaches over another record. A record too narrow for
// four characters gets none, and so does a lone record, which the title
// names.
std::vector<RecordLabel> recordLabels(const std::vector<RecordSpan>& records, double positions,
                                      double from, double to, double font_size);

// A strip of `records` (laid end to end over `positions`) along an axis from
// pixel `from` to pixel `to` (on y, `from` is the bottom): each record a block
// `thickness` pixels wide at `strip_at` across the axis, in alternating
// greys, with its full name as a tooltip; the names of recordLabels at
// `names_at`, upright along x and turned along y. The joins of the records
// go to `edges`, for lines across the plot (one for joins within a pixel):
// every join while they lie at least kJoinSpacing pixels apart on average,
// else, for the many records of a draft, whose lines would hide the plot,
// only the ends of the named records.
enum class Along { x, y };
constexpr double kJoinSpacing = 8;
std::string recordStrip(const std::vector<RecordSpan>& records, double positions, Along along,
                        double from, double to, double strip_at, double thickness, double names_at,
                        std::vector<double>& edges);

}  // namespace relief::svg

#endif
