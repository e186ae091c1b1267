// Where the other copies lie: repeat pairs, or the matches two genomes share.
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "bindings.h"
#include "comparison.h"
#include "python-text.h"
#include "relief/pairs/repeat-pairs.h"
#include "relief/pairs/shared-matches.h"

namespace py = pybind11;

namespace {

struct FoundPairs {
  std::vector<RepeatPair> pairs;
  std::vector<RecordSpan> first, second;  // the records the copies lie in
};

FoundPairs findPairs(const SequenceSource& reference, const SequenceSource* target,
                     bool both_strands, bool all_records, int min_length, Notes& notes) {
  Comparison c = compare(reference, target, both_strands, all_records, true, notes);
  std::vector<std::string_view> targets;
  for (const std::string& t : c.targets)
    targets.push_back(std::string_view(t).substr(0, t.size() - 1));
  FoundPairs found;
  found.pairs = findTargetPairs(*c.graph, *c.layout, c.self, targets, min_length);
  // A genome's pairs against itself lie in the reference's records on both
  // sides; the target's own list may hold records that the graph left out.
  found.second = c.reference_records;
  if (c.self) {
    found.first = c.reference_records;
  } else {
    for (std::size_t k = 0; k < c.targets.size(); ++k)
      found.first.push_back({c.target_names[k], 0, static_cast<int>(c.targets[k].size()) - 1});
  }
  return found;
}

// (chrom1, start1, end1, chrom2, start2, end2, name, score, strand1,
// strand2) for every pair, in the order of relief's --pairs file.
py::list pairs(const py::object& reference, const py::object& target, bool both_strands,
               bool all_records, int min_length) {
  if (min_length < kLeastPairLength)
    throw std::invalid_argument("min_length must be " + std::to_string(kLeastPairLength) +
                                " or more, not " + std::to_string(min_length) +
                                ": below it chance matches run into the millions");
  const SequenceSource ref = sequenceSource(reference, "reference");
  std::optional<SequenceSource> tgt;
  if (!target.is_none()) tgt = sequenceSource(target, "target");
  Notes notes;
  const FoundPairs found = withoutGil(notes, [&] {
    return findPairs(ref, tgt ? &*tgt : nullptr, both_strands, all_records, min_length, notes);
  });
  notes.emit();

  py::list rows;
  int number = 0;
  for (const RepeatPair& p : found.pairs)
    rows.append(py::make_tuple(nameText(found.first[static_cast<std::size_t>(p.record1)].name),
                               p.start1, p.start1 + p.length,
                               nameText(found.second[static_cast<std::size_t>(p.record2)].name),
                               p.start2, p.start2 + p.length, "pair_" + std::to_string(++number),
                               p.length, "+", p.inverted ? "-" : "+"));
  return rows;
}

}  // namespace

void bindPairs(py::module_& m) {
  m.def("pairs", &pairs, py::arg("reference"), py::arg("target"), py::arg("both_strands"),
        py::arg("all_records"), py::arg("min_length"));
}
