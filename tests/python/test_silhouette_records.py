"""relief.silhouette against relief's own WIG files, every record of both
inputs: a draft assembly of MG1655 against MG1655, and V. cholerae H1's two
chromosomes against themselves."""

import numpy as np
import pytest

import relief
from conftest import H1, MG1655, MG1655_CONTIGS, read_wig, start_relief

EVERY_RECORD = {
    "MG1655's contigs against MG1655, both strands": (MG1655, MG1655_CONTIGS, True),
    "H1's two chromosomes against themselves": (H1, H1, False),
}


@pytest.mark.parametrize("case", EVERY_RECORD)
def test_every_record_equals_the_wig_file(case, tmp_path):
    reference, target, both = EVERY_RECORD[case]
    options = ["--all-records"] + (["--both-strands"] if both else [])
    started = start_relief(tmp_path, reference, target, *options)
    got = relief.silhouette(reference, target, both_strands=both, all_records=True)
    expected = read_wig(started.result())
    # The WIG file leaves out records without bases; these have none.
    assert list(got) == list(expected)
    assert len(got) > 1
    for name, values in expected.items():
        np.testing.assert_array_equal(got[name], values, err_msg=name)
    # One buffer under all of them.
    assert len({id(values.base) for values in got.values()}) == 1
