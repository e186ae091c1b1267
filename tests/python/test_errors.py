"""Bad input raises the Python exception that says what is wrong, and
nothing reaches standard output or standard error; what relief has to say
besides goes to the logger "relief"."""

import gzip
import logging
import os
import subprocess
import sys
import textwrap

import pytest

import relief
from conftest import MG1655


@pytest.fixture
def files(tmp_path):
    """Input files of every kind that goes wrong, by name."""
    (tmp_path / "protein.fa").write_text(">p\nMKVLAAGIVGLLLAQWERTYHILKMPSTVFDE\n")
    (tmp_path / "empty.fa").write_text(">e\n")
    (tmp_path / "reads.fq").write_text("@r1\nACGT\n+\nIIII\n")
    with gzip.open(tmp_path / "cut.fa.gz", "wb") as out:
        out.write(b">c\n" + b"ACGT" * 5000 + b"\n")
    data = (tmp_path / "cut.fa.gz").read_bytes()
    (tmp_path / "cut.fa.gz").write_bytes(data[:len(data) // 2])
    (tmp_path / "ref.fa").write_text(">r\nACGTACGTTTGCAACG\n")
    (tmp_path / "noname.txt").write_text("ACGTACGT\n")
    (tmp_path / "blank.txt").write_text("ACGTAC\n\nCAACGG\n")
    (tmp_path / "control.fa").write_text(">a\x01b\nacgtacgtacgtacgtacgtacgtacgt\n")
    (tmp_path / "folder").mkdir()
    return tmp_path


CASES = {
    "an empty str": (lambda f: relief.silhouette(""), ValueError, "is empty"),
    "an empty target": (lambda f: relief.silhouette("acgt", b""), ValueError, "is empty"),
    "a file name as a str": (lambda f: relief.silhouette("genome.fa"), ValueError,
                             r"holds '\.' at offset 6.*pathlib\.Path"),
    "protein letters": (lambda f: relief.silhouette("MKVLAAGIVGLLLAQWERTYHILKMP"), ValueError,
                        "looks like protein"),
    "a protein file": (lambda f: relief.silhouette(f / "protein.fa"), ValueError,
                       "looks like protein"),
    "protein with every record": (lambda f: relief.pairs(f / "protein.fa", all_records=True),
                                  ValueError, "looks like protein"),
    "pairs of a name the rows cannot carry": (lambda f: relief.pairs(f / "control.fa"),
                                              ValueError, r"cannot name its tracks"),
    "records of a name the rows cannot carry": (
        lambda f: relief.silhouette("acgt", f / "control.fa", all_records=True), ValueError,
        r"cannot name its tracks"),
    "a record without sequence": (lambda f: relief.silhouette(f / "empty.fa"), ValueError,
                                  "holds no sequence"),
    "beyond ASCII": (lambda f: relief.silhouette("acgt\u00e9"), ValueError, "beyond ASCII"),
    "a missing file": (lambda f: relief.silhouette(f / "missing.fa"), FileNotFoundError,
                       "No such file"),
    "a missing target": (lambda f: relief.silhouette("acgt", f / "missing.fa"),
                         FileNotFoundError, "No such file"),
    "a folder": (lambda f: relief.silhouette(f / "folder"), IsADirectoryError, "Is a directory"),
    "a cut-off gzip stream": (lambda f: relief.silhouette(f / "cut.fa.gz"), OSError,
                              "cut.fa.gz"),
    "FASTQ": (lambda f: relief.silhouette(f / "reads.fq"), ValueError, "looks like FASTQ"),
    "no str, bytes or path": (lambda f: relief.silhouette(42), TypeError, "not int"),
    "pairs shorter than 20": (lambda f: relief.pairs("acgtacgt", min_length=19), ValueError,
                              "20 or more"),
    "k below 0": (lambda f: relief.find(f / "ref.fa", ["ACGT"], k=-1), ValueError,
                  "k must be 0 or more"),
    "a query of other letters": (lambda f: relief.find(f / "ref.fa", ["ACGU"]), ValueError,
                                 "'U', which is not a letter of the reference"),
    "a query too short for k": (lambda f: relief.find(f / "ref.fa", ["AC"], k=2), ValueError,
                                "has 2 letters; k=2 needs at least 3"),
    "an empty query": (lambda f: relief.find(f / "ref.fa", [""]), ValueError, "query 1 is empty"),
    "a blank line of queries": (lambda f: relief.find(f / "ref.fa", f / "blank.txt"), ValueError,
                                "blank.txt line 2: empty query"),
    "a missing query file": (lambda f: relief.find(f / "ref.fa", f / "missing.txt"),
                             FileNotFoundError, "No such file"),
    "a reference without names": (lambda f: relief.find(f / "noname.txt", ["ACGT"]), ValueError,
                                  "without a name"),
    "a graph search below 0": (lambda f: relief.DAWG("acgt").find("ac", k=-1), ValueError,
                               "k must be 0 or more"),
    "an empty graph query": (lambda f: relief.DAWG("acgt").find(""), ValueError, "is empty"),
    "a trim of 0": (lambda f: relief.TrimmedDAWG("acgt", 0), ValueError, ""),
    "a missing graph file": (lambda f: relief.DAWG(f / "missing.fa"), FileNotFoundError,
                             "No such file"),
    "a dot file in a missing folder": (lambda f: relief.DAWG("acgt").to_dot(f / "no" / "g.dot"),
                                       OSError, "g.dot"),
    "regions of a table": (lambda f: relief.repeat_regions([[1, 2], [3, 4]], chrom="t"),
                           ValueError, "one-dimensional"),
    "regions below height 1": (lambda f: relief.repeat_regions({"t": [1, 2]}, min_height=0),
                               ValueError, "min_height"),
    "regions of an array without a name": (lambda f: relief.repeat_regions([1, 2]), TypeError,
                                           "needs chrom="),
}


@pytest.mark.parametrize("case", CASES)
def test_bad_input_raises_and_prints_nothing(case, files, capfd):
    call, error, message = CASES[case]
    with pytest.raises(error, match=message) as raised:
        call(files)
    if error is FileNotFoundError:
        assert raised.value.filename is not None
    assert capfd.readouterr() == ("", "")


def test_messages_go_to_the_logger(tmp_path, caplog, capfd):
    (tmp_path / "two.fa").write_text(">b second\nacgtacgtac\n>a first\nacgtacgtag\n>b second\nac\n")
    with caplog.at_level(logging.INFO, logger="relief"):
        values = relief.silhouette(tmp_path / "two.fa")
        relief.TrimmedDAWG("acgtacgt", 4)
    assert len(values) == 10  # the record >a first, the smallest header line
    told = [(r.levelname, r.getMessage()) for r in caplog.records if r.name == "relief"]
    assert ("WARNING", f"{tmp_path / 'two.fa'} repeats header lines; only the last record under "
            "each is used: '>b second' 2 times") in told
    assert ("INFO", f"{tmp_path / 'two.fa'} holds 2 records; using a, the smallest header line "
            "(all_records=True takes every one)") in told
    assert ("INFO", "Building a shaved DAWG with the trim of length 4") in told
    assert capfd.readouterr() == ("", "")


def test_memory_that_runs_out_raises_memory_error():
    # The address space is capped a little above what the interpreter holds,
    # far below what MG1655's graph needs; a small silhouette works after it.
    script = textwrap.dedent(f"""
        import resource, numpy, relief
        with open("/proc/self/status") as status:
            held = next(int(l.split()[1]) for l in status if l.startswith("VmSize")) * 1024
        resource.setrlimit(resource.RLIMIT_AS, (held + (150 << 20), resource.RLIM_INFINITY))
        try:
            relief.silhouette(__import__("pathlib").Path({str(MG1655)!r}))
        except MemoryError:
            print("MemoryError", list(relief.silhouette("acgtacgt")))
    """)
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                          env=dict(os.environ, OPENBLAS_NUM_THREADS="1"), check=False)
    assert (done.returncode, done.stdout, done.stderr) == (
        0, "MemoryError [4, 4, 4, 4, 4, 4, 4, 4]\n", "")


def test_header_bytes_beyond_utf8_survive_names_and_messages(tmp_path, caplog):
    fasta = tmp_path / "latin1.fa"
    record = b">caf\xe9\n" + b"acgt" * 7 + b"ac\n"
    fasta.write_bytes(record + record)
    with caplog.at_level(logging.WARNING, logger="relief"):
        (name,) = relief.silhouette(fasta, all_records=True)
        pairs = relief.pairs(fasta)
    assert name.encode("utf-8", "surrogateescape") == b"caf\xe9"
    assert pairs and {pair.chrom1 for pair in pairs} == {name}
    assert "'>caf\\xe9' 2 times" in caplog.text
    with pytest.raises(ValueError, match=r"'\\xe9' at offset 3"):
        relief.silhouette(b"acg\xe9")
