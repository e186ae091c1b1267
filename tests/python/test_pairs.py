"""relief.pairs against relief's --pairs files: repeat pairs of a genome
against itself (H. pylori G27, E. coli MG1655) and shared matches of two
(DH1 and MG1655), of one record and of every one."""

import pytest

import relief
from conftest import DH1, G27, H1, MG1655, MG1655_CONTIGS, read_table, start_relief

BEDPE_NUMBERS = {1, 2, 4, 5, 7}

CASES = {
    "G27 against itself, both strands": (G27, None, 20, ["--both-strands"]),
    "MG1655 against itself": (MG1655, None, 20, []),
    "MG1655 against itself, both strands": (MG1655, None, 300, ["--both-strands"]),
    "DH1 against MG1655, both strands": (MG1655, DH1, 100, ["--both-strands"]),
    "H1's chromosomes against themselves, both strands": (
        H1, H1, 50, ["--both-strands", "--all-records"]),
    "MG1655's contigs against MG1655": (MG1655, MG1655_CONTIGS, 200, ["--all-records"]),
}


@pytest.mark.parametrize("case", CASES)
def test_pairs_equal_the_bedpe_file(case, tmp_path):
    reference, target, length, options = CASES[case]
    bedpe = tmp_path / "pairs.bedpe"
    started = start_relief(tmp_path, reference, target or reference, "--pairs", bedpe,
                           "--min-height", length, *options)
    got = relief.pairs(reference, target, min_length=length,
                       both_strands="--both-strands" in options,
                       all_records="--all-records" in options)
    started.result()
    expected = read_table(bedpe, BEDPE_NUMBERS)
    assert expected, "a case without pairs shows nothing"
    assert [tuple(pair) for pair in got] == expected
    assert got[0]._fields == ("chrom1", "start1", "end1", "chrom2", "start2", "end2", "name",
                              "score", "strand1", "strand2")


def test_pairs_as_a_frame_hold_the_same_rows():
    pandas = pytest.importorskip("pandas")
    rows = relief.pairs(G27)
    frame = relief.pairs(G27, as_frame=True)
    assert isinstance(frame, pandas.DataFrame)
    assert list(frame.columns) == list(relief.RepeatPair._fields)
    assert [tuple(row) for row in frame.itertuples(index=False)] == [tuple(r) for r in rows]
    assert rows
