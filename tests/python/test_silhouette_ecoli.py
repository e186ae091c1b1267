"""relief.silhouette against relief's own files on E. coli: MG1655 against
itself and against DH1, on one strand and both."""

import numpy as np
import pytest

import relief
from conftest import DH1, MG1655, read_silhouette, start_relief

ONE_RECORD = {
    "MG1655 against itself": (MG1655, MG1655, []),
    "MG1655 against itself, both strands": (MG1655, MG1655, ["--both-strands"]),
    "DH1 against MG1655": (MG1655, DH1, []),
    "DH1 against MG1655, both strands": (MG1655, DH1, ["--both-strands"]),
}


@pytest.mark.parametrize("case", ONE_RECORD)
def test_one_record_equals_the_command_line(case, tmp_path):
    reference, target, options = ONE_RECORD[case]
    started = start_relief(tmp_path, reference, target, *options)
    got = relief.silhouette(reference, target, both_strands="--both-strands" in options)
    np.testing.assert_array_equal(got, read_silhouette(started.result()))
