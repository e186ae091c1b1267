#ifndef RELIEF_TESTS_SUPPORT_RECORD_MARKS_H
#define RELIEF_TESTS_SUPPORT_RECORD_MARKS_H

// The strip of records along a picture's x axis read back: each record's
// mark, the names over them, and what a reader asks of the names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "relief/tracks/svg-picture.h"
#include "svg-elements.h"

namespace record_marks {

// The marks of the strip along x, in record order: the record blocks that
// lie above `top` (the plot's frame).
inline std::vector<svg_elements::Box> marksAlongX(const std::vector<svg_elements::Element>& all,
                                                  double top) {
  std::vector<svg_elements::Box> marks;
  for (const svg_elements::Element& e : all)
    if (e.name == "rect" && e.is("record")) {
      const svg_elements::Box b = svg_elements::boxOf(e);
      if (b.bottom <= top) marks.push_back(b);
    }
  return marks;
}

// Every name over the strip lies over its own record's mark, reaching over
// no other, and tells its record from every other one of `names` (the
// records' full names): without its ellipsis it starts or ends that
// record's short name and no other's. Returns the records named.
inline std::vector<std::size_t> expectNamesWithinTheirRecords(
    const std::vector<svg_elements::Element>& all, const std::vector<svg_elements::Box>& marks,
    const std::vector<std::string>& names) {
  std::vector<std::size_t> named;
  EXPECT_EQ(marks.size(), names.size()) << "a mark for every record";
  for (const svg_elements::Element& label : all) {
    if (label.name != "text" || !label.is("record-name") || label.has("transform")) continue;
    const double at = label.number("x");
    std::size_t record = 0;
    while (record < marks.size() && !(marks[record].left <= at && at <= marks[record].right))
      ++record;
    if (record == marks.size() || record >= names.size()) {
      ADD_FAILURE() << svg_elements::describe(label) << " over no record";
      continue;
    }
    named.push_back(record);
    const svg_elements::Box box = svg_elements::boxOf(label);
    EXPECT_GE(box.left, marks[record].left)
        << svg_elements::describe(label) << " over the record before";
    EXPECT_LE(box.right, marks[record].right)
        << svg_elements::describe(label) << " over the record after";
    std::string part = label.text;
    const std::string ellipsis = "\u2026";
    const bool front = part.rfind(ellipsis, 0) == 0;
    if (front) part.erase(0, ellipsis.size());
    if (part.size() > ellipsis.size() &&
        part.compare(part.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0)
      part.resize(part.size() - ellipsis.size());
    const auto holds = [&](const std::string& name) {
      return front ? name.size() >= part.size() &&
                         name.compare(name.size() - part.size(), part.size(), part) == 0
                   : name.rfind(part, 0) == 0;
    };
    for (std::size_t k = 0; k < names.size(); ++k)
      EXPECT_EQ(holds(relief::svg::shortName(names[k])), k == record)
          << svg_elements::describe(label) << " and " << names[k];
  }
  return named;
}

}  // namespace record_marks

#endif
