// The silhouette of a target against a reference, and its repeat regions.
#include <pybind11/numpy.h>

#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "bindings.h"
#include "comparison.h"
#include "python-text.h"
#include "relief/scan/relief-scan.h"
#include "relief/tracks/repeat-regions.h"

namespace py = pybind11;

namespace {

static_assert(sizeof(int) == 4, "the silhouette is handed to NumPy as int32");

// The silhouette of every target record, end to end in one buffer, and each
// record's place in it.
struct Silhouettes {
  // Held by pointer so that ownership can pass from the scan to the capsule while the numbers stay
  // at one address.
  std::unique_ptr<std::vector<int>> values;
  std::vector<RecordSpan> records;
};

// Sizes one buffer for all targets, then scans each into its own slice. It touches no Python
// object, as withoutGil demands.
Silhouettes scan(const SequenceSource& reference, const SequenceSource* target, bool both_strands,
                 bool all_records, Notes& notes) {
  Comparison c = compare(reference, target, both_strands, all_records, false, notes);
  Silhouettes s;
  std::size_t positions = 0;
  // The last character of each target string is no position: strings of 5 and 4 characters give 4
  // + 3 = 7 positions, with spans at 0 and 4.
  for (const std::string& t : c.targets) positions += t.size() - 1;
  s.values = std::make_unique<std::vector<int>>(positions);
  ScanSettings settings;
  settings.separated_reference = c.all_records;
  int at = 0;
  for (std::size_t k = 0; k < c.targets.size(); ++k) {
    const int length = static_cast<int>(c.targets[k].size()) - 1;
    scanTarget(*c.graph, c.targets[k], s.values->data() + at, nullptr, settings);
    // Swapping with an empty string releases the memory, which clear() need not do; `length` had
    // to be taken before.
    std::string().swap(c.targets[k]);
    s.records.push_back({c.target_names[k], at, length});
    at += length;
  }
  return s;
}

py::object silhouette(const py::object& reference, const py::object& target, bool both_strands,
                      bool all_records) {
  // Both arguments become C++ values here, while the GIL is held, because the scan below must not
  // touch the Python objects.
  const SequenceSource ref = sequenceSource(reference, "reference");
  std::optional<SequenceSource> tgt;
  if (!target.is_none()) tgt = sequenceSource(target, "target");
  Notes notes;
  Silhouettes s = withoutGil(
      notes, [&] { return scan(ref, tgt ? &*tgt : nullptr, both_strands, all_records, notes); });
  // withoutGil logs the notes itself only when the work throws, so after a success they are logged
  // here.
  notes.emit();

  // NumPy's arrays are views of the scan's own buffer, which the capsule
  // frees once the last of them goes.
  std::vector<int>* values = s.values.get();
  const py::capsule owner(values, [](void* p) { delete static_cast<std::vector<int>*>(p); });
  // Let go only once the capsule exists: if making it throws, the unique_ptr still frees the
  // vector, and keeping both owners would free it twice.
  s.values.release();
  const auto view = [&](const RecordSpan& r) {
    // Passing `owner` as the base makes NumPy refer to the buffer instead of copying it, and each
    // array keeps the capsule alive.
    return py::array_t<int>({static_cast<py::ssize_t>(r.length)}, {py::ssize_t{sizeof(int)}},
                            values->data() + r.start, owner);
  };
  // Without all_records the caller gets the first record's bare array, not a dict; this needs at
  // least one record.
  if (!all_records) return view(s.records.front());
  py::dict records;
  for (const RecordSpan& r : s.records) records[nameText(r.name)] = view(r);
  return records;
}

// (chrom, start, end, name, score, strand) for every repeat region of the
// silhouettes given as (name, array) pairs, numbered through all of them.
py::list repeatRegions(const py::list& silhouettes, int min_height, int merge_gap) {
  if (min_height < 1) throw std::invalid_argument("min_height must be 1 or more");
  if (merge_gap < 0) throw std::invalid_argument("merge_gap must be 0 or more");
  py::list rows;
  int number = 0;
  for (const py::handle item : silhouettes) {
    const auto pair = item.cast<py::tuple>();
    const std::string name = pair[0].cast<std::string>();
    // c_style gives contiguous elements to read through data(), and forcecast converts other
    // element types. When the conversion fails, ensure clears Python's error and returns an empty
    // handle, which the next check turns into ValueError.
    const auto values =
        py::array_t<int, py::array::c_style | py::array::forcecast>::ensure(pair[1]);
    // The size limit keeps the cast to int below exact.
    if (!values || values.ndim() != 1 || values.size() > std::numeric_limits<int>::max())
      throw std::invalid_argument("the silhouette of " + (name.empty() ? "a record" : name) +
                                  " is no one-dimensional array of integers");
    std::vector<RepeatRegion> regions;
    {
      // `values` keeps the array's memory alive while other threads run. The block ends before the
      // rows are built, since that needs the GIL again.
      const py::gil_scoped_release released;
      regions = findRepeatRegions(values.data(), {{name, 0, static_cast<int>(values.size())}},
                                  min_height, merge_gap);
    }
    for (const RepeatRegion& region : regions)
      rows.append(py::make_tuple(nameText(name), region.start, region.end,
                                 repeatRegionName(++number, region), repeatRegionScore(region),
                                 "."));
  }
  return rows;
}

}  // namespace

// No argument has a default here, so the Python caller must pass each one.
void bindSilhouette(py::module_& m) {
  m.def("silhouette", &silhouette, py::arg("reference"), py::arg("target"), py::arg("both_strands"),
        py::arg("all_records"));
  m.def("repeat_regions", &repeatRegions, py::arg("silhouettes"), py::arg("min_height"),
        py::arg("merge_gap"));
}
