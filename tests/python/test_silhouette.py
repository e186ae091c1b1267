"""relief.silhouette against relief's own files, on the lambda phage genome
and on sequences given as letters; and that NumPy gets the scan's buffer
itself."""

import gc

import numpy as np
import pytest

import relief
from conftest import LAMBDA, read_silhouette, read_wig, relief_files

CASES = {
    "self": ([], {}),
    "self, both strands": (["--both-strands"], {"both_strands": True}),
}


@pytest.mark.parametrize("case", CASES)
def test_lambda_equals_the_command_line(case, tmp_path):
    options, keywords = CASES[case]
    expected = read_silhouette(relief_files(tmp_path, LAMBDA, LAMBDA, *options))
    for target in (None, LAMBDA):
        got = relief.silhouette(LAMBDA, target, **keywords)
        assert got.dtype == np.int32
        np.testing.assert_array_equal(got, expected)


def test_lambda_all_records_equals_the_wig_file(tmp_path):
    expected = read_wig(relief_files(tmp_path, LAMBDA, LAMBDA, "--all-records"))
    got = relief.silhouette(LAMBDA, all_records=True)
    assert list(got) == list(expected) == ["gi|9626243|ref|NC_001416.1|"]
    np.testing.assert_array_equal(got["gi|9626243|ref|NC_001416.1|"],
                                  expected["gi|9626243|ref|NC_001416.1|"])


def test_letters_read_as_the_file_holding_them(lambda_letters, tmp_path):
    expected = read_silhouette(relief_files(tmp_path, LAMBDA, LAMBDA))
    for letters in (lambda_letters, lambda_letters.lower(), lambda_letters.encode("ascii")):
        np.testing.assert_array_equal(relief.silhouette(letters), expected)


def test_letters_against_letters_as_files_of_them(tmp_path):
    # The worked example of the docs: an n is an unknown base, so acg counts
    # before it and the match starts again after it.
    (tmp_path / "ref.fa").write_text(">r\nACGTACGT\n")
    (tmp_path / "target.fa").write_text(">t\nacgNNtac\n")
    expected = read_silhouette(relief_files(tmp_path, tmp_path / "ref.fa", tmp_path / "target.fa"))
    np.testing.assert_array_equal(expected, [3, 3, 3, 1, 1, 1, 2, 2])
    np.testing.assert_array_equal(relief.silhouette("ACGTACGT", b"acgNNtac"), expected)
    np.testing.assert_array_equal(relief.silhouette(tmp_path / "ref.fa", "acgnntac"), expected)


def test_letters_are_records_named_by_their_role():
    assert list(relief.silhouette("acgtacgt", all_records=True)) == ["reference"]
    assert list(relief.silhouette("acgtacgt", b"acgt", all_records=True)) == ["target"]
    pairs = relief.pairs("acgtacgtacgtacgtacgtacgtacgt" * 2, "acgtacgtacgtacgtacgtacgtacgt")
    assert {(pair.chrom1, pair.chrom2) for pair in pairs} == {("target", "reference")}


def test_arrays_are_views_of_the_scan_buffer():
    one = relief.silhouette("acgtacgtaacgt")
    assert not one.flags.owndata
    assert type(one.base).__name__ == "PyCapsule"

    records = relief.silhouette(LAMBDA, all_records=True)
    (values,) = records.values()
    assert not values.flags.owndata and type(values.base).__name__ == "PyCapsule"
    copy = values.copy()
    del records
    gc.collect()
    # The buffer lives as long as an array of it does.
    np.testing.assert_array_equal(values, copy)
