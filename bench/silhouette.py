"""The silhouette of a genome against itself through the Python module, as
bench/python.sh times it: python3 bench/silhouette.py FASTA [OUT]. With OUT,
the values are written there one a line, as relief writes them (outside the
timed runs)."""

import pathlib
import sys

import numpy  # noqa: F401  (a notebook has it loaded; its import is part of the cost)
import relief

values = relief.silhouette(pathlib.Path(sys.argv[1]))
if len(sys.argv) > 2:
    with open(sys.argv[2], "w", encoding="ascii") as out:
        out.write("\n".join(map(str, values.tolist())) + "\n")
