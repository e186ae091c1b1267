// The word graphs: the full, the trimmed and the light DAWG, and their
// vertices.
#include <pybind11/stl.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bindings.h"
#include "python-errors.h"
#include "python-text.h"
#include "relief/graph/cdawg.h"
#include "relief/graph/clight-dawg.h"
#include "relief/graph/ctrimmed-dawg.h"
#include "relief/graph/edge-iterator.h"
#include "sequence-source.h"

namespace py = pybind11;

namespace {

// A built graph and how long the words are that it holds all of (-1: all).
// Python's objects share the graph: a vertex keeps it alive.
template <class G>
struct Graph {
  std::shared_ptr<G> graph;
  int trim = -1;
};

template <class G>
struct Vertex {
  // v points into the graph and owns nothing. The shared pointer beside it keeps it valid after
  // Python has dropped the graph object, so the two must always come from the same graph.
  std::shared_ptr<G> graph;
  typename G::Vertex* v;
};

template <class G>
Vertex<G> vertexOf(const Graph<G>& g, typename G::Vertex* v) {
  return {g.graph, v};
}

// One character as Python shows it; a byte beyond ASCII as its Latin-1 letter.
py::str letter(char c) {
  // Latin-1 gives each byte value one character, where UTF-8 would fail on a lone byte beyond
  // ASCII. The call returns a new reference, which steal takes over without counting it again.
  return py::reinterpret_steal<py::str>(PyUnicode_DecodeLatin1(&c, 1, nullptr));
}

// A word or query: str of ASCII, or bytes.
std::string wordOf(py::handle object, const char* what) {
  // Bytes pass as they are. A str must be ASCII because the cast yields UTF-8 and the graphs are
  // walked byte by byte: a letter of two bytes would be taken for two edges.
  if (py::isinstance<py::bytes>(object)) return object.cast<std::string>();
  if (py::isinstance<py::str>(object)) {
    if (!PyUnicode_IS_ASCII(object.ptr()))
      throw std::invalid_argument(std::string(what) + " holds characters beyond ASCII");
    return object.cast<std::string>();
  }
  throw py::type_error(std::string(what) + " must be a str or bytes, not " +
                       std::string(py::str(py::type::handle_of(object).attr("__name__"))));
}

// The text a graph is built over: one sequence (str or bytes), several (a
// list or tuple of them, the empty ones left out), or every record of a
// file, FASTA or one sequence a line, plain or gzip-compressed.
struct TextSource {
  // When this is empty, loadText takes the text from sequences.
  std::string path;
  std::vector<std::string> sequences;
};

// Copies what is needed out of the Python objects, so that loadText can do without them. A str is
// the text itself, never a file name; only a path-like object names a file.
TextSource textSource(py::handle object) {
  TextSource source;
  if (isPathLike(object)) {
    source.path = pathOf(object);
  } else if (py::isinstance<py::str>(object) || py::isinstance<py::bytes>(object)) {
    source.sequences.push_back(wordOf(object, "the text"));
  } else if (py::isinstance<py::list>(object) || py::isinstance<py::tuple>(object)) {
    for (const py::handle item : object) {
      std::string sequence = wordOf(item, "a sequence");
      // Leaving out empty sequences shifts the ones after them: of ["AC", "", "GT"], GT is the
      // second sequence added, not the third. Callers that match results to their own list have to
      // allow for this.
      if (!sequence.empty()) source.sequences.push_back(std::move(sequence));
    }
  } else {
    throw py::type_error(
        "a graph is built from a str or bytes, a list of them, or a file as an os.PathLike, "
        "not " +
        std::string(py::str(py::type::handle_of(object).attr("__name__"))));
  }
  return source;
}

// Runs without the GIL.
std::shared_ptr<const CTextContainer> loadText(const TextSource& source) {
  // Filled here and returned as a pointer to const, so the text is complete before a graph is
  // built on it.
  auto text = std::make_shared<CTextContainer>();
  if (source.path.empty()) {
    for (const std::string& sequence : source.sequences) text->addSequence(sequence, "");
  } else {
    requireReadableFile(source.path);
    if (!text->load(source.path.c_str(), -1))
      throw FileError(0, source.path,
                      "cannot read " + source.path + ": not a file, or a damaged gzip stream");
  }
  return text;
}

// Trim is either no argument or one int, passed on to the graph's constructor after the text. The
// same pack sets the trim that is remembered: max({-1}) is -1, for a graph without a limit, and
// max({-1, 12}) is 12.
template <class G, class... Trim>
Graph<G> build(py::handle source, Trim... trim) {
  const TextSource given = textSource(source);
  // Released only after textSource has finished with the Python objects. It is taken back on
  // return or when loading or building throws.
  const py::gil_scoped_release released;
  return {std::make_shared<G>(loadText(given), trim...), std::max({-1, trim...})};
}

// A trimmed graph holds every word of at most its trim, and longer ones
// only by chance.
template <class G>
void requireWithinTrim(const Graph<G>& g, const std::string& word) {
  // A word as long as the trim still passes: with a trim of 12, 12 letters are accepted and 13
  // refused. The test for a negative trim must come first, since -1 cast to std::size_t would be a
  // huge number.
  if (g.trim >= 0 && word.size() > static_cast<std::size_t>(g.trim))
    throw std::invalid_argument("the query is " + std::to_string(word.size()) +
                                " letters long; this graph holds the words of at most " +
                                std::to_string(g.trim));
}

void requireBudget(int k) {
  if (k < 0) throw std::invalid_argument("k must be 0 or more, not " + std::to_string(k));
}

template <class G>
typename G::Vertex* walk(const Graph<G>& g, const std::string& word) {
  // Follows one edge a letter and stops at the first that is missing, so null means that the graph
  // has no such path. An empty word ends where it starts, at the root.
  typename G::Vertex* v = g.graph->getRoot();
  for (std::size_t i = 0; v && i < word.size(); ++i) v = v->getEdge(word[i]);
  return v;
}

template <class G>
bool contains(const Graph<G>& g, const py::object& word_object) {
  const std::string word = wordOf(word_object, "the word");
  requireWithinTrim(g, word);
  // The sequences are joined by the delimiter, so a walk could follow it from one into the next. A
  // word that holds it is no word of the text. The trim is checked before this, so an overlong
  // word throws even if it holds a delimiter.
  if (word.find(char_delim()) != std::string::npos) return false;
  const py::gil_scoped_release released;
  return walk(g, word) != nullptr;
}

template <class G>
std::string dotText(const Graph<G>& g) {
  std::ostringstream dot;
  dot << "digraph G {\n";
  g.graph->getRoot()->toDot(dot);
  dot << "}\n";
  return dot.str();
}

template <class G>
py::object toDot(const Graph<G>& g, const py::object& path) {
  if (path.is_none()) {
    // The string is declared outside the block and filled inside it, so that the GIL is held again
    // when the Python str is made from it.
    std::string dot;
    {
      const py::gil_scoped_release released;
      dot = dotText(g);
    }
    return py::str(dot);
  }
  const std::string file = pathOf(path);
  const py::gil_scoped_release released;
  try {
    // A failure to write reaches Python as a FileError that carries the path, like a failure to
    // read.
    g.graph->toDot(file);
  } catch (const std::runtime_error& e) {
    throw FileError(0, file, e.what());
  }
  return py::none();
}

template <class G>
py::list names(const Graph<G>& g) {
  // The names stand in the order of the text's sequences, so the sequence index in a result of
  // find is also an index into this list.
  const CTextContainer& text = *g.graph->getTextContainer();
  py::list all;
  for (int k = 0; k < text.get_num_seqs(); ++k) all.append(nameText(text.get_seq_name(k)));
  return all;
}

// What every graph offers.
template <class G>
py::class_<Graph<G>> bindGraph(py::module_& m, const char* name, const char* doc) {
  // The class is returned so that bindGraphs can add the constructor, which differs from graph to
  // graph, and the methods that only some graphs have.
  py::class_<Graph<G>> graph(m, name, doc);
  graph
      .def(
          "__len__",
          [](const Graph<G>& g) {
            const py::gil_scoped_release released;
            return g.graph->getNumNodes();
          },
          "The number of vertices.")
      .def_property_readonly(
          "edge_count",
          [](const Graph<G>& g) {
            const py::gil_scoped_release released;
            return g.graph->getNumEdges();
          },
          "The number of edges.")
      .def_property_readonly(
          "sequence_count",
          [](const Graph<G>& g) { return g.graph->getTextContainer()->get_num_seqs(); },
          "The number of sequences of the text.")
      .def_property_readonly("names", &names<G>,
                             "The sequences' names: a FASTA record's first word of its header, "
                             "empty for sequences given as strings.")
      .def_property_readonly(
          "root", [](const Graph<G>& g) { return vertexOf(g, g.graph->getRoot()); },
          "The vertex of the empty word, where every walk starts.")
      .def(
          "size_in_bytes", [](const Graph<G>& g) { return g.graph->size_in_bytes(); },
          "The memory of the vertices, their edges and the text, in bytes.")
      .def("__contains__", &contains<G>, py::arg("word"),
           "Whether the word occurs in the text, as it stands: letters are compared as "
           "they are, case included.")
      .def("to_dot", &toDot<G>, py::arg("path") = py::none(),
           "The graph in Graphviz's DOT language: returned as a str, or written to the file "
           "at path (which appears only once complete).");
  return graph;
}

// What the graphs with positions and counts offer.
template <class G>
void bindPositions(py::class_<Graph<G>>& graph) {
  // Instantiated only for graph types whose findString reports places and whose vertices count
  // occurrences.
  graph
      .def(
          "find",
          [](Graph<G>& g, const py::object& query_object, int k) {
            // The Python argument is converted and the checks are made while the GIL is still
            // held; the search then works on the C++ copy.
            const std::string query = wordOf(query_object, "the query");
            if (query.empty()) throw std::invalid_argument("the query is empty");
            requireBudget(k);
            requireWithinTrim(g, query);
            std::vector<std::pair<int, int>> hits;
            {
              const py::gil_scoped_release released;
              g.graph->findString(query, k, hits);
              // findString reports where an occurrence ends, and the result is to say where it
              // starts. For a query of 4 letters back is 3, so a hit that ends at offset 9 becomes
              // 6. The query is not empty here, so back is never negative.
              const int back = static_cast<int>(query.size()) - 1;
              for (auto& hit : hits) hit.second -= back;
              // Pairs compare by sequence index first and then by offset, which is the order the
              // docstring promises.
              std::sort(hits.begin(), hits.end());
            }
            return hits;
          },
          py::arg("query"), py::arg("k") = 0,
          "Where the query occurs with at most k substitutions (no insertions or deletions): "
          "a sorted list of (sequence index, offset of the occurrence's first letter). No "
          "occurrence runs from one sequence into the next.")
      .def(
          "count",
          [](const Graph<G>& g, const py::object& word_object) {
            const std::string word = wordOf(word_object, "the word");
            if (word.empty()) throw std::invalid_argument("the word is empty");
            requireWithinTrim(g, word);
            // The lambda's return type is deduced, so this 0 and the count below must both be int.
            if (word.find(char_delim()) != std::string::npos) return 0;
            const py::gil_scoped_release released;
            // A word that the graph does not hold ends in null and counts as 0, not as an error.
            const auto* v = walk(g, word);
            return v ? v->getFrequency() : 0;
          },
          py::arg("word"), "How often the word occurs in the text.");
}

template <class G>
void bindVertex(py::module_& m, const char* name, bool counts) {
  using V = Vertex<G>;
  // Each call that returns a vertex makes a new Python object, so equality and hash both go by the
  // address of the vertex. Two objects for the same vertex are then equal and meet in one dict
  // entry. If one of the two is changed, the other must follow.
  py::class_<V> vertex(m, name,
                       "A vertex of a word graph: the words that end at the same places, the "
                       "longest of them `length` letters long.");
  vertex
      .def_property_readonly(
          "length", [](const V& v) { return v.v->llp(); },
          "The length of the longest word of the vertex.")
      .def_property_readonly(
          "suffix_link",
          [](const V& v) -> py::object {
            // The root has no suffix parent, and the null pointer becomes None. A walk up the
            // suffix links can use that as its end.
            auto* parent = v.v->get_suffix_parent();
            return parent ? py::cast(V{v.graph, parent}) : py::none();
          },
          "The vertex of the longest suffix that the vertex's words do not end with at the "
          "same places; None at the root.")
      .def(
          "edges",
          [](const V& v) {
            py::list out;
            // Every vertex handed out takes its own share of the graph, so the list stays usable
            // without the vertex it came from.
            for (auto [label, target] : relief::outEdges(v.v))
              out.append(py::make_tuple(letter(label), V{v.graph, target}));
            return out;
          },
          "The out-edges as (letter, vertex) pairs, in the alphabet's order (the letters in "
          "the order the text first holds them).")
      .def(
          "edge",
          [](const V& v, const py::object& label) -> py::object {
            const std::string c = wordOf(label, "the letter");
            // Only the first byte is looked up below, so an empty or longer label is refused
            // instead of being cut short.
            if (c.size() != 1) throw std::invalid_argument("an edge is labelled by one letter");
            auto* target = v.v->getEdge(c[0]);
            return target ? py::cast(V{v.graph, target}) : py::none();
          },
          py::arg("letter"), "The vertex the edge of the letter leads to, or None.")
      .def(
          "__eq__", [](const V& a, const V& b) { return a.v == b.v; }, py::is_operator())
      .def("__hash__", [](const V& v) { return std::hash<const void*>()(v.v); })
      .def("__repr__", [name, counts](const V& v) {
        // counts is tested at run time, so getFrequency has to compile for the vertices of every
        // graph bound here, even where it is not offered. The lambda keeps only the pointer to
        // name, which must outlive the module's setup; the callers pass string literals.
        return "<relief." + std::string(name) + " length=" + std::to_string(v.v->llp()) +
               (counts ? " frequency=" + std::to_string(v.v->getFrequency()) : "") + ">";
      });
  // Without counts the attribute does not exist at all, so Python raises AttributeError instead of
  // showing a number that means nothing.
  if (counts)
    vertex.def_property_readonly(
        "frequency", [](const V& v) { return v.v->getFrequency(); },
        "How often the vertex's words occur in the text.");
}

}  // namespace

void bindGraphs(py::module_& m) {
  // The vertex classes are registered before the graphs, so that the signatures pybind11 writes
  // for the graphs' methods can show the Python names of the vertices they return.
  bindVertex<CDAWG>(m, "DAWGVertex", true);
  bindVertex<CTrimmedDAWG>(m, "TrimmedDAWGVertex", true);
  bindVertex<CLightDAWG>(m, "LightDAWGVertex", false);

  auto full = bindGraph<CDAWG>(
      m, "DAWG",
      "DAWG(text)\n\n"
      "The directed acyclic word graph (suffix automaton) of a text, with every word's "
      "occurrences. The text is one sequence (a str or bytes), several (a list of them, "
      "joined by '$', which no word runs across), or every record of a file given as an "
      "os.PathLike: FASTA (records named by the first word of their header) or one "
      "sequence a line, plain or gzip-compressed. Letters are kept as they are, case "
      "included. The graph is built without the GIL and, once built, may be read from any "
      "number of threads at once.");
  // No trim is passed, so the graph remembers -1 and requireWithinTrim lets words of any length
  // through.
  full.def(py::init([](const py::object& text) { return build<CDAWG>(text); }), py::arg("text"));
  bindPositions(full);

  auto trimmed = bindGraph<CTrimmedDAWG>(
      m, "TrimmedDAWG",
      "TrimmedDAWG(text, trim)\n\n"
      "The word graph of the text's words of at most `trim` letters, with their "
      "occurrences: smaller than the DAWG, and exact for queries up to the trim, which "
      "longer ones are refused. The text is given as to DAWG.");
  // The trim is a required int here, and build keeps it beside the graph for the length checks of
  // find, count and the in operator.
  trimmed.def(
      py::init([](const py::object& text, int trim) { return build<CTrimmedDAWG>(text, trim); }),
      py::arg("text"), py::arg("trim"));
  // This is the value build has remembered, so a negative argument would read as -1.
  trimmed.def_property_readonly(
      "trim", [](const Graph<CTrimmedDAWG>& g) { return g.trim; },
      "The longest words the graph holds.");
  bindPositions(trimmed);

  auto light = bindGraph<CLightDAWG>(
      m, "LightDAWG",
      "LightDAWG(text, trim=None)\n\n"
      "The word graph without occurrences, in two thirds of the DAWG's memory: it tells "
      "whether a word occurs. With a trim, of the words of at most that many letters. The "
      "text is given as to DAWG.");
  // None selects the build without a trim argument, which is a different constructor call and not
  // a trim of -1. Both branches yield the same Graph type, as the conditional needs.
  light.def(py::init([](const py::object& text, const py::object& trim) {
              return trim.is_none() ? build<CLightDAWG>(text)
                                    : build<CLightDAWG>(text, trim.cast<int>());
            }),
            py::arg("text"), py::arg("trim") = py::none());
  // This graph does not get bindPositions: it can tell whether a query occurs, but not where or
  // how often.
  light.def(
      "has",
      [](const Graph<CLightDAWG>& g, const py::object& query_object, int k) {
        const std::string query = wordOf(query_object, "the query");
        requireBudget(k);
        // With substitutions the length of the query stays the same, so the one check against the
        // trim holds for whatever k is.
        requireWithinTrim(g, query);
        const py::gil_scoped_release released;
        return g.graph->hasString(query, k);
      },
      py::arg("query"), py::arg("k") = 0, "Whether the query occurs with at most k substitutions.");
}
