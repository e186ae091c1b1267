"""One summary row per target of a reference, from the files relief wrote
into the reference's folder:

    summarise.py [--all-records] [--jobs N] REFERENCE FOLDER TARGET...

prints the header and the rows on standard output. The target's length and
its highest silhouette with the first position holding it (0-based as in
BED, in the record named beside it) come from TARGET.silhouette; the number of repeat
regions and the bases they cover from TARGET.repeats.bed. Without
--all-records the silhouette file holds one record's values alone, and the
record's name is taken from TARGET.bedgraph."""

import argparse
import os
import re
import sys
from concurrent.futures import ProcessPoolExecutor

COLUMNS = ("reference", "target", "target_length", "regions", "covered_bases",
           "highest", "highest_record", "highest_position")

RECORD_LINE = re.compile(rb"^fixedStep chrom=(\S+) start=1 step=1\n", re.M)
# The silhouette is read a block at a time, so that a job's memory does not
# grow with its targets' lengths.
BLOCK = 1 << 20


def pieces(path, all_records, record):
    """(record name, its next values as bytes) for the whole of a silhouette
    file, in order. Of a WIG file, a fixedStep line before each record's
    values names it; a plain file holds the values of `record` alone."""
    with open(path, "rb") as f:
        rest = b""
        while True:
            block = f.read(BLOCK)
            if not block and not rest:
                return
            block = rest + block if block else rest + b"\n"
            cut = block.rfind(b"\n") + 1
            block, rest = block[:cut], block[cut:]
            if not all_records:
                yield record, block.split()
                continue
            parts = RECORD_LINE.split(block)
            if parts[0].strip():
                if record is None:
                    raise ValueError(f"{path}: values before the first fixedStep line")
                yield record, parts[0].split()
            for i in range(1, len(parts), 2):
                record = parts[i].decode()
                yield record, parts[i + 1].split()


def single_record_name(bedgraph):
    with open(bedgraph, "rb") as f:
        for line in f:
            if not line.startswith(b"track"):
                return line.split(b"\t", 1)[0].decode()
    return None


def summarise(reference, folder, target, all_records):
    stem = os.path.join(folder, target)
    record = None if all_records else single_record_name(stem + ".bedgraph")
    length, highest, where = 0, 0, (".", ".")
    position = {}
    for record, values in pieces(stem + ".silhouette", all_records, record):
        before = position.get(record, 0)
        position[record] = before + len(values)
        length += len(values)
        if values:
            # A silhouette holds few distinct values: compare those alone.
            top = max(set(values), key=int)
            if int(top) > highest:
                highest, where = int(top), (record, before + values.index(top))
    regions = covered = 0
    with open(stem + ".repeats.bed", "rb") as f:
        for line in f:
            fields = line.split(b"\t")
            regions += 1
            covered += int(fields[2]) - int(fields[1])
    return (reference, target, length, regions, covered, highest if length else ".", *where)


def main():
    parser = argparse.ArgumentParser(description="Summary rows of one reference's targets.")
    parser.add_argument("--all-records", action="store_true")
    parser.add_argument("--jobs", type=int, default=1)
    parser.add_argument("reference")
    parser.add_argument("folder")
    parser.add_argument("targets", nargs="+")
    args = parser.parse_args()
    with ProcessPoolExecutor(args.jobs) as pool:
        rows = pool.map(summarise, *zip(*[(args.reference, args.folder, t, args.all_records)
                                          for t in args.targets]))
        out = ["\t".join(COLUMNS)] + ["\t".join(map(str, row)) for row in rows]
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
