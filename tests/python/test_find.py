"""relief.find against relief-find: the README's example, and guides cut
from DH1 searched in MG1655 with up to two substitutions."""

import gzip

import pytest

import relief
from conftest import DH1, MG1655, RELIEF_FIND, Started, fasta_letters, read_table

SITE_NUMBERS = {1, 2, 4}

REFERENCE = """>chr2 soft-masked
ACGTACGTTT
GCAacgtac
>chr10
GGATCCAAGGATCCTT
>chr1
TTGCAACGCCGATG
"""
QUERIES = ["ACGTAC", "ggatcc", "CAACGG", "TACGGATC"]


def start_find(folder, reference, queries, *options):
    """relief-find started on the inputs and options, writing in `folder`."""
    output = folder / "sites.bed"
    return Started(RELIEF_FIND, ["--quiet", *options, "-o", output, reference, queries], output)


def read_sites(path):
    """relief-find's sites as rows, the offsets as tuples of int."""
    return [row[:6] + (tuple(int(o) for o in row[6].split(",")) if row[6] != "." else (),)
            for row in read_table(path, SITE_NUMBERS)]


def relief_find(folder, reference, queries, *options):
    return read_sites(start_find(folder, reference, queries, *options).result())


@pytest.mark.parametrize("k", [0, 1, 2])
@pytest.mark.parametrize("both_strands", [False, True])
def test_the_readme_example_equals_relief_find(k, both_strands, tmp_path):
    (tmp_path / "ref.fa").write_text(REFERENCE)
    (tmp_path / "queries.txt").write_text("\n".join(QUERIES) + "\n")
    options = ["-k", k] + (["--both-strands"] if both_strands else [])
    expected = relief_find(tmp_path, tmp_path / "ref.fa", tmp_path / "queries.txt", *options)
    assert expected
    for queries in (tmp_path / "queries.txt", QUERIES, dict(zip("1234", QUERIES))):
        got = relief.find(tmp_path / "ref.fa", queries, k=k, both_strands=both_strands)
        assert [tuple(site) for site in got] == expected


def test_defaults_are_one_substitution_on_both_strands(tmp_path):
    (tmp_path / "ref.fa").write_text(REFERENCE)
    (tmp_path / "queries.txt").write_text("\n".join(QUERIES) + "\n")
    expected = relief_find(tmp_path, tmp_path / "ref.fa", tmp_path / "queries.txt", "-k", 1,
                           "--both-strands")
    got = relief.find(tmp_path / "ref.fa", QUERIES)
    assert [tuple(site) for site in got] == expected
    assert got[0] == relief.Site("chr1", 3, 9, "3", 1, "+", (5,))


def test_a_reference_of_letters_is_one_record_named_reference():
    got = relief.find("ttgcaacgccgatg", "CAACGG", k=1)
    assert [tuple(site) for site in got] == [("reference", 3, 9, "1", 1, "+", (5,)),
                                            ("reference", 8, 14, "1", 1, "-", (2,))]


@pytest.fixture(scope="module")
def guides(tmp_path_factory):
    """200 guides of 20 bases from DH1, every 20 kb, as a FASTA file."""
    dh1 = fasta_letters(DH1)
    path = tmp_path_factory.mktemp("guides") / "guides.fa.gz"
    with gzip.open(path, "wt", encoding="ascii") as out:
        for k in range(200):
            out.write(f">g{k}\n{dh1[20000 * k:20000 * k + 20]}\n")
    return path


@pytest.mark.parametrize("k", [0, 2])
def test_guides_in_mg1655_equal_relief_find(guides, k, tmp_path):
    started = start_find(tmp_path, MG1655, guides, "-k", k, "--both-strands")
    got = relief.find(MG1655, guides, k=k)
    expected = read_sites(started.result())
    assert len(expected) > 200
    assert [tuple(site) for site in got] == expected
