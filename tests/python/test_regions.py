"""relief.repeat_regions against relief's --repeats files: the rRNA operons
and insertion elements of MG1655, and the regions of every contig of a
draft assembly, numbered through the file."""

import pytest

import relief
from conftest import MG1655, MG1655_CONTIGS, read_table, start_relief

BED_NUMBERS = {1, 2, 4}


def test_regions_of_one_record_equal_the_bed_file(tmp_path):
    bed = tmp_path / "repeats.bed"
    started = start_relief(tmp_path, MG1655, MG1655, "--repeats", bed, "--min-height", 300,
                           "--merge-gap", 1000)
    silhouette = relief.silhouette(MG1655)
    got = relief.repeat_regions(silhouette, min_height=300, merge_gap=1000, chrom="K-12-MG1655")
    started.result()
    expected = read_table(bed, BED_NUMBERS)
    assert len(expected) == 44
    assert [tuple(region) for region in got] == expected
    # Without a merge gap, more and shorter regions.
    assert len(relief.repeat_regions(silhouette, min_height=300, chrom="K-12-MG1655")) > len(got)


def test_regions_of_every_record_equal_the_bed_file(tmp_path):
    bed = tmp_path / "repeats.bed"
    started = start_relief(tmp_path, MG1655, MG1655_CONTIGS, "--all-records", "--repeats", bed,
                           "--min-height", 100, "--merge-gap", 50)
    silhouettes = relief.silhouette(MG1655, MG1655_CONTIGS, all_records=True)
    got = relief.repeat_regions(silhouettes, min_height=100, merge_gap=50)
    started.result()
    expected = read_table(bed, BED_NUMBERS)
    assert len({region[0] for region in expected}) > 1
    assert [tuple(region) for region in got] == expected


def test_regions_as_a_frame_hold_the_same_rows():
    pandas = pytest.importorskip("pandas")
    silhouette = relief.silhouette("acgtacgtttttacgtacgt")
    rows = relief.repeat_regions(silhouette, min_height=2, chrom="s")
    frame = relief.repeat_regions(silhouette, min_height=2, chrom="s", as_frame=True)
    assert isinstance(frame, pandas.DataFrame)
    assert list(frame.columns) == list(relief.RepeatRegion._fields)
    assert [tuple(row) for row in frame.itertuples(index=False)] == [tuple(r) for r in rows]
    assert rows
