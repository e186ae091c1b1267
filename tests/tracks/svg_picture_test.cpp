// The lengths and positions the pictures print for a reader.
#include <gtest/gtest.h>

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

}  // namespace
