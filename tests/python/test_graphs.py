"""The word graphs against brute force: their vertices and edges against the
word classes of every substring, counts and searches against a scan of
every window, on random texts and on the lambda phage genome."""

import gc
import random

import pytest

import relief
from conftest import LAMBDA


def sequences_of(text):
    return text if isinstance(text, list) else [text]


def joined(text):
    return "$".join(s for s in sequences_of(text) if s) if isinstance(text, list) else text


def word_classes(text):
    """The end-position sets of the non-empty substrings of the joined text,
    and for each set the lengths of its words and the letters that extend
    them: the vertices (less the root) and edges of its word graph."""
    t = joined(text)
    classes = {}
    for i in range(len(t)):
        for j in range(i + 1, len(t) + 1):
            word = t[i:j]
            ends = frozenset(k + len(word) - 1 for k in range(len(t)) if t.startswith(word, k))
            lengths, letters = classes.setdefault(ends, (set(), set()))
            lengths.add(len(word))
            letters.update(t[e + 1] for e in ends if e + 1 < len(t))
    return classes


def windows_within(text, query, k):
    """(sequence, start) of every window of a sequence within k
    substitutions of the query."""
    found = []
    for s, sequence in enumerate(sequences_of(text)):
        for start in range(len(sequence) - len(query) + 1):
            window = sequence[start:start + len(query)]
            if sum(a != b for a, b in zip(window, query)) <= k:
                found.append((s, start))
    return found


def occurrences(text, word):
    return len(windows_within(text, word, 0))


RANDOM = random.Random(28)
TEXTS = {
    "random": "".join(RANDOM.choice("acgt") for _ in range(60)),
    "two random sequences": ["".join(RANDOM.choice("acgt") for _ in range(30)) for _ in range(2)],
    "a run of one letter": "a" * 25,
    "a tandem repeat": "acgtt" * 9,
}


@pytest.mark.parametrize("name", TEXTS)
def test_vertices_and_edges_are_the_word_classes(name):
    text = TEXTS[name]
    classes = word_classes(text)
    graph = relief.DAWG(text)
    assert len(graph) == len(classes) + 1  # and the root
    edges = sum(len(letters) for _, letters in classes.values()) + len(set(joined(text)))
    assert graph.edge_count == edges
    light = relief.LightDAWG(text)
    assert (len(light), light.edge_count) == (len(graph), graph.edge_count)


@pytest.mark.parametrize("name", TEXTS)
def test_a_walk_of_the_edges_reaches_each_class_once(name):
    text = TEXTS[name]
    by_word = {}
    for ends, (lengths, _) in word_classes(text).items():
        for length in lengths:
            for e in ends:
                by_word[joined(text)[e - length + 1:e + 1]] = (len(ends), max(lengths))
    graph = relief.DAWG(text)
    seen = {graph.root: ""}
    queue = [graph.root]
    while queue:
        vertex = queue.pop(0)
        for letter, target in vertex.edges():
            if target in seen:
                continue
            word = seen[vertex] + letter
            seen[target] = word
            queue.append(target)
            assert (target.frequency, target.length) == by_word[word], word
            assert target == vertex.edge(letter)
    assert len(seen) == len(graph)
    for vertex in seen:
        lengths = []
        while vertex is not None:
            lengths.append(vertex.length)
            vertex = vertex.suffix_link
        assert lengths == sorted(lengths, reverse=True) and lengths[-1] == 0


@pytest.fixture(scope="module")
def lambda_pieces(lambda_letters):
    """The first 15 kb of the lambda genome, as three sequences."""
    return [lambda_letters[k:k + 5000].lower() for k in (0, 5000, 10000)]


def queries_from(pieces):
    picker = random.Random(7)
    taken = [pieces[picker.randrange(3)][p:p + 8] for p in range(0, 4000, 400)]
    made = ["".join(picker.choice("acgt") for _ in range(8)) for _ in range(10)]
    return taken + made


@pytest.mark.parametrize("k", [0, 1, 2])
def test_find_is_every_window_within_k(lambda_pieces, k):
    graph = relief.DAWG(lambda_pieces)
    trimmed = relief.TrimmedDAWG(lambda_pieces, 8)
    light = relief.LightDAWG(lambda_pieces, 8)
    for query in queries_from(lambda_pieces):
        expected = windows_within(lambda_pieces, query, k)
        assert graph.find(query, k) == expected, query
        assert trimmed.find(query, k=k) == expected, query
        assert light.has(query, k) == bool(expected), query
        assert relief.LightDAWG(lambda_pieces).has(query, k) == bool(expected), query


def test_count_and_membership_are_the_occurrences(lambda_pieces):
    graph = relief.DAWG(lambda_pieces)
    trimmed = relief.TrimmedDAWG(lambda_pieces, 8)
    light = relief.LightDAWG(lambda_pieces)
    for query in queries_from(lambda_pieces) + ["a", "gc", "acgtacgtacgt"]:
        n = occurrences(lambda_pieces, query)
        assert graph.count(query) == n, query
        assert (query in graph) == (query in light) == (n > 0), query
        if len(query) <= 8:
            assert trimmed.count(query) == n and (query in trimmed) == (n > 0), query
    # No word runs across the end of a sequence.
    across = lambda_pieces[0][-4:] + lambda_pieces[1][:4]
    if occurrences(lambda_pieces, across) == 0:
        assert across not in graph and graph.count(across) == 0
    assert graph.count(b"zz") == 0 and "zz" not in graph


def test_a_trimmed_graph_refuses_words_beyond_its_trim():
    trimmed = relief.TrimmedDAWG("acgtacgtacgt", 3)
    assert trimmed.trim == 3
    for call in (lambda: trimmed.find("acgt"), lambda: trimmed.count("acgt"),
                 lambda: "acgt" in trimmed, lambda: relief.LightDAWG("acgt", 2).has("acg")):
        with pytest.raises(ValueError, match="at most"):
            call()


def test_the_readme_example():
    graph = relief.DAWG("acgtacgt")
    cg = graph.root.edge("c").edge("g")
    assert cg.frequency == 2
    assert graph.find("cg") == [(0, 1), (0, 5)]
    assert [(letter, v.frequency) for letter, v in graph.root.edges()] == [
        ("a", 2), ("c", 2), ("g", 2), ("t", 2)]
    assert (len(graph), graph.edge_count) == (9, 11)


def test_files_and_names(tmp_path):
    graph = relief.DAWG(LAMBDA)
    assert graph.names == ["gi|9626243|ref|NC_001416.1|"]
    assert graph.count("GGGCGGCGACCT") >= 1  # letters as the file holds them
    lines = tmp_path / "lines.txt"
    lines.write_text("acgt\nggat\n")
    per_line = relief.LightDAWG(lines)
    assert per_line.sequence_count == 2 and per_line.names == ["", ""]
    assert "ggat" in per_line and "tgga" not in per_line


def test_dot_export(tmp_path):
    graph = relief.DAWG(["acgt", "gga"])
    dot = graph.to_dot()
    assert dot.startswith("digraph G {\n") and dot.endswith("}\n")
    assert dot.count(" -> ") == graph.edge_count
    assert dot.count("longest_path=") == len(graph)
    graph.to_dot(tmp_path / "g.dot")
    assert (tmp_path / "g.dot").read_text() == dot


def test_a_vertex_keeps_its_graph():
    root = relief.DAWG("acgtacgt").root
    gc.collect()
    assert [letter for letter, _ in root.edges()] == ["a", "c", "g", "t"]
    assert root.edge("x") is None and root.suffix_link is None
    assert repr(root.edge("a")) == "<relief.DAWGVertex length=1 frequency=2>"
