// The lengths and positions the pictures print for a reader, and text as
// XML takes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "relief/tracks/svg-picture.h"

namespace {

TEST(SvgBases, ThreeFiguresInTheUnitThatKeepsThemBelowAThousand) {
  const struct {
    double count;
    const char* text;
  } kCases[] = {
      {0, "0 bp"},       {850, "850 bp"},         {999, "999 bp"},    {999.7, "1 kb"},
      {4260, "4.26 kb"}, {999990, "1 Mb"},        {999499, "999 kb"}, {4171000, "4.17 Mb"},
      {999.6e6, "1 Gb"}, {2147483647, "2.15 Gb"},
  };
  for (const auto& c : kCases) EXPECT_EQ(relief::svg::bases(c.count), c.text) << c.count;
}

// Whatever bytes a record name holds, the text is UTF-8 that XML can hold:
// each byte of a malformed sequence is one U+FFFD.
TEST(SvgEscaped, MarkupAsEntitiesAndEveryByteOutsideUtf8AsAReplacement) {
  const std::string kBad = "\xef\xbf\xbd";
  const struct {
    const char* label;
    std::string text;
    std::string escaped;
  } kCases[] = {
      {"markup", "a&b<c>\"d'", "a&amp;b&lt;c&gt;&quot;d'"},
      {"control characters", std::string("a\tb\x01\0c\x7f", 7), "abc"},
      {"two, three and four bytes", "\xc3\xa9\xe2\x80\xa6\xf0\x9f\xa7\xac",
       "\xc3\xa9\xe2\x80\xa6\xf0\x9f\xa7\xac"},
      {"highest code", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
      {"Latin-1",
       "chr\xe9"
       "1",
       "chr" + kBad + "1"},
      {"stray continuation", "\x80x", kBad + "x"},
      {"cut at the end", "a\xe2\x82", "a" + kBad + kBad},
      {"cut before ASCII", "\xe2\x82<", kBad + kBad + "&lt;"},
      {"overlong", "\xc0\xaf\xe0\x80\xaf", kBad + kBad + kBad + kBad + kBad},
      {"surrogate", "\xed\xa0\x80", kBad + kBad + kBad},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", kBad + kBad + kBad + kBad},
      {"U+FFFE and U+FFFF", "\xef\xbf\xbe\xef\xbf\xbf", kBad + kBad + kBad + kBad + kBad + kBad},
  };
  for (const auto& c : kCases) EXPECT_EQ(relief::svg::escaped(c.text), c.escaped) << c.label;
}

// A name cut to the room it has keeps what tells it from the names beside it:
// its end where they share most of their start, else its start, and nothing
// where that part does not fit.
TEST(SvgNames, CutAtTheEndThatTellsThemApart) {
  using relief::svg::distinctParts;
  using relief::svg::fittedName;
  using relief::svg::textWidth;
  const std::vector<std::string> accessions{"Kpn_HS11286_CP003200.1", "Kpn_HS11286_CP003224.1",
                                            "Kpn_HS11286_CP003225.1"};
  const std::vector<std::string> nodes{"NODE_35_length_9127_cov_45.1",
                                       "NODE_350_length_977_cov_43.9", "NODE_7_length_51_cov_2"};
  const struct {
    const std::vector<std::string>* names;
    std::size_t name;
    const char* room;  // as wide as this text
    const char* shown;
  } kCases[] = {
      {&accessions, 2, "Kpn_HS11286_CP003225.1", "Kpn_HS11286_CP003225.1"},
      {&accessions, 2, "\u2026CP003225.1", "\u2026CP003225.1"},
      {&accessions, 2, "\u2026225.1", "\u2026225.1"},
      {&accessions, 2, "\u202625.1", "\u202625.1"},
      {&accessions, 0, "\u202600.1", "\u202600.1"},
      {&accessions, 2, "\u20265.1", ""},
      {&nodes, 0, "NODE_35_le\u2026", "NODE_35_le\u2026"},
      {&nodes, 0, "NODE_35_\u2026", "NODE_35_\u2026"},
      {&nodes, 0, "NODE_35\u2026", ""},
      {&nodes, 2, "NODE_7\u2026", "NODE_7\u2026"},
  };
  for (const auto& c : kCases) {
    const std::string& name = (*c.names)[c.name];
    EXPECT_EQ(fittedName(name, distinctParts(*c.names)[c.name], textWidth(c.room, 10) + 0.01, 10),
              c.shown)
        << name << " in the room of " << c.room;
  }
}

}  // namespace
