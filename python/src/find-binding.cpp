// relief-find's search: the sites of short queries within k substitutions.
#include <pybind11/stl.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bindings.h"
#include "python-errors.h"
#include "python-text.h"
#include "relief/find/query-reader.h"
#include "relief/find/query-set.h"
#include "relief/find/query-sites.h"
#include "relief/find/reference.h"
#include "relief/find/site-search.h"
#include "relief/graph/cdawg.h"
#include "sequence-source.h"

namespace py = pybind11;

namespace {

// The reference as relief-find reads it: every record of a FASTA file (named
// by the first word of its header), or the letters as one record named
// "reference"; in upper case.
Reference readReference(const SequenceSource& source) {
  CTextContainer records;
  if (source.file) {
    requireReadableFile(source.path);
    if (!records.load(source.path.c_str(), 1))
      throw FileError(0, source.path,
                      "cannot read " + source.path + ": not a file, or a damaged gzip stream");
    // Sites are reported by record name, so a file's record without one is refused. When the very
    // first lacks a name, the file may have no header lines at all, hence the hint.
    for (int k = 0; k < records.get_num_seqs(); ++k)
      if (records.get_seq_name(k).empty())
        throw std::invalid_argument(source.path + " has a record without a name" +
                                    (k == 0 ? " (is it FASTA?)" : ""));
  } else {
    requireLetters(source.letters, source.label());
    records.addSequence(source.letters, source.role);
  }
  try {
    return Reference::fromRecords(records, source.label());
  } catch (const std::runtime_error& e) {
    throw std::invalid_argument(e.what());  // no sequence, or a delimiter
  }
}

// The queries as Python names them, or the file that holds them.
struct QueriesGiven {
  // An empty path makes readQueries take the named queries; with a path, named is not looked at.
  std::string path;                                        // of a file, or empty
  std::vector<std::pair<std::string, std::string>> named;  // (name, letters)
};

// Throws ValueError for a query that relief-find refuses.
void checkQuery(const Reference& reference, int k, const std::string& where,
                const std::string& bases) {
  if (bases.empty()) throw std::invalid_argument(where + " is empty");
  // Letters are folded before the lookup, so case alone does not get a query refused.
  for (char c : bases)
    if (!reference.hasLetter(foldedCase(c)))
      throw std::invalid_argument(where + " holds '" + std::string(1, c) +
                                  "', which is not a letter of the reference (" +
                                  reference.letters() + ")");
  // A word of k letters differs from any window of its length in at most k places. With k=2, a
  // query of 2 letters is refused (2 < 3) and one of 3 is accepted. A negative k has been refused
  // by find before this point.
  if (bases.size() < static_cast<std::size_t>(k) + 1)
    throw std::invalid_argument(where + " has " + std::to_string(bases.size()) +
                                " letters; k=" + std::to_string(k) + " needs at least " +
                                std::to_string(k + 1) + ", or every window would match");
}

QuerySet readQueries(const QueriesGiven& given, const Reference& reference, int k,
                     bool both_strands) {
  QuerySet queries(both_strands);
  if (given.path.empty()) {
    for (const auto& [name, bases] : given.named) {
      checkQuery(reference, k, "query " + name, bases);
      queries.add(name, bases);
    }
    return queries;
  }
  requireReadableFile(given.path);
  QueryReader reader(given.path);
  Query query;
  for (;;) {
    // Only the read stands inside the try. The message decides which exception follows: rfind from
    // position 0 can match only at the start, so it works as a prefix test.
    try {
      if (!reader.next(query)) break;
    } catch (const std::runtime_error& e) {
      // A query that reads wrong says which line; a stream that breaks off
      // does not.
      if (std::string(e.what()).rfind(given.path + " line ", 0) == 0)
        throw std::invalid_argument(e.what());
      throw FileError(0, given.path, e.what());
    }
    checkQuery(reference, k,
               given.path + " line " + std::to_string(query.line) + ": query " + query.name,
               query.bases);
    // The next read reuses query, so it is checked and added within the same turn of the loop.
    queries.add(query.name, query.bases);
  }
  return queries;
}

// A site gives its record by rank and its query by index, so it can be turned into a row only with
// the reference and the query set it was found with.
struct Found {
  Reference reference;
  QuerySet queries;
  std::vector<Site> sites;
};

Found search(const SequenceSource& source, const QueriesGiven& given, int k, bool both_strands) {
  // The reference comes first because the queries are checked against its letters. Nothing in this
  // function may touch a Python object: find calls it with the GIL released.
  Reference reference = readReference(source);
  QuerySet queries = readQueries(given, reference, k, both_strands);
  std::vector<Site> sites;
  {
    // The block ends the lives of search and graph before the sort, search first because it was
    // built on the graph.
    const CDAWG graph(reference.text());
    SiteSearch search(graph, k);
    std::vector<int> starts;
    for (std::size_t q = 0; q < queries.size(); ++q)
      addQuerySites(search, reference, queries, q, sites, starts);
  }
  // Sites are collected query by query, so they need sorting to come out in the promised order.
  std::sort(sites.begin(), sites.end());
  return {std::move(reference), std::move(queries), std::move(sites)};
}

// (chrom, start, end, query, mismatches, strand, offsets) for every site, in
// the order of relief-find's output.
py::list find(const py::object& reference, const py::object& queries, int k, bool both_strands) {
  if (k < 0) throw std::invalid_argument("k must be 0 or more, not " + std::to_string(k));
  const SequenceSource source = sequenceSource(reference, "reference");
  QueriesGiven given;
  if (isPathLike(queries)) {
    given.path = pathOf(queries);
  } else {
    // Any iterable of (name, letters) pairs will do. They are copied into C++ strings while the
    // GIL is held, so the search needs no Python object.
    for (const py::handle item : queries) {
      const auto pair = item.cast<py::tuple>();
      given.named.emplace_back(pair[0].cast<std::string>(), pair[1].cast<std::string>());
    }
  }
  // The GIL is taken back when the lambda ends, by an exception too, so the rows below are built
  // with it held.
  const Found found = [&] {
    const py::gil_scoped_release released;
    return search(source, given, k, both_strands);
  }();

  py::list rows;
  std::vector<int> offsets;
  for (const Site& site : found.sites) {
    offsets.clear();
    forEachMismatch(found.reference, found.queries, site,
                    [&](int offset) { offsets.push_back(offset); });
    // The end is one past the last letter: a site at 10 of a query with 20 letters gives 10 and
    // 30.
    const int start = static_cast<int>(site.start);
    rows.append(py::make_tuple(
        nameText(found.reference.name(found.reference.recordOfRank(site.chrom_rank))), start,
        start + static_cast<int>(found.queries.length(site.query)),
        nameText(std::string(found.queries.name(site.query))), offsets.size(),
        site.strand == Strand::kForward ? "+" : "-", py::tuple(py::cast(offsets))));
  }
  return rows;
}

}  // namespace

void bindFind(py::module_& m) {
  m.def("find", &find, py::arg("reference"), py::arg("queries"), py::arg("k"),
        py::arg("both_strands"));
}
