"""relief: repeat silhouettes, repeat pairs and word graphs of genomes.

silhouette   the repeat silhouette of a target against a reference, as NumPy arrays
repeat_regions  the stretches of a silhouette at or above a height (relief --repeats)
pairs        where the other copies lie: repeat pairs, or the matches two genomes share
find         the sites of short queries within k substitutions (relief-find)
DAWG, TrimmedDAWG, LightDAWG   the word graphs, and their vertices

A sequence is given as a str or bytes of its letters, or as a FASTA file
(plain or gzip-compressed) by an os.PathLike such as pathlib.Path: a plain
str is always letters, never a file name. The long work runs without the
GIL, so other Python threads go on meanwhile, and a built graph may be read
by any number of threads at once.

Bad input raises ValueError (an empty sequence, one that looks like protein,
a k below 0), a file that cannot be read OSError (FileNotFoundError,
IsADirectoryError, ...), and memory that runs out MemoryError. Nothing is
printed: what relief has to say besides its results (a file of several
records of which one is used, a FASTA file that repeats header lines) goes
to the logger "relief" of the logging module.
"""

import collections.abc
import os

from . import _relief
from ._relief import (
    DAWG,
    DAWGVertex,
    LightDAWG,
    LightDAWGVertex,
    TrimmedDAWG,
    TrimmedDAWGVertex,
)
from ._tables import RepeatPair, RepeatRegion, Site, table

for _class in (DAWG, DAWGVertex, LightDAWG, LightDAWGVertex, TrimmedDAWG, TrimmedDAWGVertex):
    _class.__module__ = __name__

__all__ = [
    "silhouette", "repeat_regions", "pairs", "find",
    "DAWG", "TrimmedDAWG", "LightDAWG", "DAWGVertex", "TrimmedDAWGVertex", "LightDAWGVertex",
    "RepeatRegion", "RepeatPair", "Site",
]


def silhouette(reference, target=None, *, both_strands=False, all_records=False):
    """The repeat silhouette of the target against the reference.

    At every target position, the length of the longest word covering it
    that occurs at least twice in the reference and loses occurrences (or
    cannot go on) when extended by the target's next letter; at least 1.
    The values are those of relief's output file for the same inputs and
    options.

    reference, target: str or bytes of sequence letters, or FASTA files
        as os.PathLike. Without a target, or with the reference's own file,
        the reference is scanned against itself. Of a file, the record with
        the smallest header line is used (logged when there are several),
        or with all_records every record; letters are one record, named
        "reference" or "target".
    both_strands: count each word's occurrences on both strands of the
        reference (its reverse complement joined to it).
    all_records: the reference is every record of its file, joined so that
        no word runs across two, and each target record is scanned on its
        own.

    Returns a numpy.ndarray of int32, one value per target position or,
    with all_records, a dict of them by record name (the first word of its
    header) in file order. The arrays are views of the buffer the scan
    wrote: nothing is copied.
    """
    return _relief.silhouette(reference, target, both_strands, all_records)


def repeat_regions(silhouette, *, min_height=1, merge_gap=0, chrom=None, as_frame=False):
    """The repeat regions of a silhouette, as relief's --repeats BED file.

    The maximal runs of positions whose silhouette is at least min_height,
    each joined with the next while at most merge_gap positions lie between
    them; no region runs across the end of a record.

    silhouette: a dict of arrays by record name, as
        silhouette(..., all_records=True) returns, or one array, whose
        record the rows name chrom.

    Returns a list of RepeatRegion named tuples (chrom, start, end, name,
    score, strand), numbered through all the records, or with as_frame a
    pandas DataFrame of the same columns.
    """
    if isinstance(silhouette, collections.abc.Mapping):
        records = list(silhouette.items())
    elif chrom is None:
        raise TypeError("repeat_regions() of one array needs chrom=, the name of its record")
    else:
        records = [(chrom, silhouette)]
    return table(RepeatRegion, _relief.repeat_regions(records, min_height, merge_gap), as_frame)


def pairs(reference, target=None, *, both_strands=False, all_records=False, min_length=20,
          as_frame=False):
    """Where the other copies lie, as relief's --pairs BEDPE file.

    A genome against itself (no target, or the reference's own file): every
    maximal repeat pair of at least min_length bases, two copies of one word
    at different places that cannot both be extended with the copies still
    equal; with both_strands the inverted pairs too. Two genomes: every
    maximal exact match of at least min_length bases between the target and
    the reference, on both strands with both_strands. Only a, c, g and t
    match. The inputs and the records used are as for silhouette();
    min_length must be 20 or more.

    Returns a list of RepeatPair named tuples (chrom1, start1, end1, chrom2,
    start2, end2, name, score, strand1, strand2) in the order of the file,
    or with as_frame a pandas DataFrame of the same columns.
    """
    rows = _relief.pairs(reference, target, both_strands, all_records, min_length)
    return table(RepeatPair, rows, as_frame)


def find(reference, queries, k=1, both_strands=True, *, as_frame=False):
    """The sites of the queries in the reference within k substitutions, as relief-find.

    Every window of the reference that differs from a query in at most k
    places (no insertions or deletions), within one record, on the forward
    strand and with both_strands where the query's reverse complement lies.
    Letters are compared in upper case.

    reference: a FASTA file as os.PathLike (every record, named by the first
        word of its header), or a str or bytes of letters (one record named
        "reference").
    queries: a file as os.PathLike (FASTA, or one query a line, read as
        relief-find reads it), a dict of letters by name, a list of letters
        (named by their place, from 1), or one str.
    Each query must be at least k + 1 letters long, of the reference's
    letters only.

    Returns a list of Site named tuples (chrom, start, end, query,
    mismatches, strand, offsets) sorted as relief-find's output, or with
    as_frame a pandas DataFrame of the same columns.
    """
    if not isinstance(queries, os.PathLike):
        if isinstance(queries, (str, bytes)):
            queries = [queries]
        if isinstance(queries, collections.abc.Mapping):
            queries = [(str(name), letters) for name, letters in queries.items()]
        else:
            queries = [(str(place), letters) for place, letters in enumerate(queries, 1)]
    return table(Site, _relief.find(reference, queries, k, both_strands), as_frame)
