"""The rows that relief's functions return, as named tuples or DataFrames."""

from collections import namedtuple

RepeatRegion = namedtuple("RepeatRegion", "chrom start end name score strand")
RepeatRegion.__doc__ = """A repeat region, as a line of relief's --repeats BED file.

chrom: the record's name; start, end: 0-based, half-open; name:
repeat_N_hH, N counting the regions from 1, H the highest silhouette value
in the region; score: H up to 1000; strand: '.'."""

RepeatPair = namedtuple(
    "RepeatPair", "chrom1 start1 end1 chrom2 start2 end2 name score strand1 strand2")
RepeatPair.__doc__ = """Two copies of one word, as a line of relief's --pairs BEDPE file.

The first copy (chrom1, start1, end1) is, against itself, the one that
starts first and, between two genomes, the target's; the second the other
one, or the reference's. Both are 0-based, half-open, on the forward strand
of their records. name: pair_N; score: the length; strand1: '+'; strand2:
'-' when the second copy is the reverse complement of the first."""

Site = namedtuple("Site", "chrom start end query mismatches strand offsets")
Site.__doc__ = """A site of a query, as a line of relief-find's BED output.

chrom, start, end: the window, 0-based, half-open, on the forward strand;
query: the query's name; mismatches: how many; strand: '+', or '-' where the
query's reverse complement lies there; offsets: the places of the
mismatches in the query as given, a tuple of increasing 0-based offsets."""


def table(kind, rows, as_frame):
    """The rows as a list of `kind`, or with as_frame as a pandas DataFrame."""
    if not as_frame:
        return [kind._make(row) for row in rows]
    try:
        import pandas
    except ImportError as missing:
        raise ImportError("as_frame=True needs pandas (Debian's python3-pandas)") from missing
    return pandas.DataFrame.from_records(rows, columns=kind._fields)
