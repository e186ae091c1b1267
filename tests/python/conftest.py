"""What the tests of the Python module share: the genomes, relief's programs
run on them, and readers of the programs' files.

The paths come from the environment ctest sets (tests/python/CMakeLists.txt).
"""

import gzip
import os
import pathlib
import subprocess

import numpy as np
import pytest

RELIEF = os.environ["RELIEF_BIN"]
RELIEF_FIND = os.environ["RELIEF_FIND_BIN"]
LAMBDA = pathlib.Path(os.environ["LAMBDA_GENOME"])
EXAMPLES = pathlib.Path(os.environ["RAGOUT_EXAMPLES"])
MG1655 = EXAMPLES / "E.Coli/references/MG1655-K12.fasta.gz"
DH1 = EXAMPLES / "E.Coli/references/DH1.fasta.gz"
MG1655_CONTIGS = EXAMPLES / "E.Coli/mg1655_contigs.fasta.gz"
H1 = EXAMPLES / "V.Cholerae/references/H1.fasta.gz"
G27 = EXAMPLES / "H.Pylori/references/G27.fasta.gz"


def run(program, *arguments, cwd=None):
    """Runs a program to its end; its standard output."""
    done = subprocess.run([program, *map(str, arguments)], cwd=cwd, capture_output=True,
                          text=True, check=False)
    assert done.returncode == 0, f"{program} {arguments}: {done.stderr}"
    return done.stdout


class Started:
    """A program started and not yet waited for, so that a test computes its
    side meanwhile."""

    def __init__(self, program, arguments, output):
        self.command = [program, *map(str, arguments)]
        self.output = output
        self.process = subprocess.Popen(self.command, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True)

    def result(self):
        """The output file, once the program has ended well."""
        _, errors = self.process.communicate()
        assert self.process.returncode == 0, f"{self.command}: {errors}"
        return self.output


def start_relief(folder, reference, target, *options):
    """relief started on the inputs and options, writing in `folder`."""
    output = pathlib.Path(folder) / "out"
    return Started(RELIEF, ["--quiet", *options, reference, target, output], output)


def relief_files(folder, reference, target, *options):
    """relief's output for the inputs and options, written in `folder`."""
    return start_relief(folder, reference, target, *options).result()


def read_silhouette(path):
    """The values of a silhouette file, one a line."""
    return np.fromfile(path, dtype=np.int32, sep="\n")


def read_wig(path):
    """The records of a WIG silhouette file of fixedStep sections, by name."""
    records = {}
    with open(path, encoding="ascii") as wig:
        name = None
        values = []
        for line in wig:
            if line.startswith("fixedStep"):
                if name is not None:
                    records[name] = np.array(values, dtype=np.int32)
                name = dict(field.split("=", 1) for field in line.split()[1:])["chrom"]
                values = []
            else:
                values.append(int(line))
        if name is not None:
            records[name] = np.array(values, dtype=np.int32)
    return records


def read_table(path, numbers):
    """The tab-separated lines of a BED-like file as tuples, the columns at
    `numbers` as int."""
    rows = []
    with open(path, encoding="ascii") as table:
        for line in table:
            fields = line.rstrip("\n").split("\t")
            rows.append(tuple(int(f) if k in numbers else f for k, f in enumerate(fields)))
    return rows


def fasta_letters(path):
    """The sequence letters of a one-record FASTA file, plain or gzip."""
    opener = gzip.open if str(path).endswith(".gz") else open
    with opener(path, "rt", encoding="ascii") as fasta:
        return "".join(line.strip() for line in fasta if not line.startswith(">"))


@pytest.fixture(scope="session")
def lambda_letters():
    return fasta_letters(LAMBDA)
