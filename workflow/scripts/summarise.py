"""One summary row per target of a reference, from the files relief wrote
into the reference's folder:

    summarise.py [--all-records] [--jobs N] REFERENCE FOLDER TARGET...

prints the header and the rows on standard output. The target's length and
its highest silhouette with the first position holding it (1-based, in the
record named beside it) come from TARGET.silhouette; the number of repeat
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


def records(data, all_records, name):
    """(record name, its values as bytes) for each record of a silhouette file."""
    if not all_records:
        return [(name, data.split())]
    parts = RECORD_LINE.split(data)
    if parts[0].strip():
        raise ValueError("values before the first fixedStep line")
    return [(parts[i].decode(), parts[i + 1].split()) for i in range(1, len(parts), 2)]


def single_record_name(bedgraph):
    with open(bedgraph, "rb") as f:
        for line in f:
            if not line.startswith(b"track"):
                return line.split(b"\t", 1)[0].decode()
    return None


def summarise(reference, folder, target, all_records):
    stem = os.path.join(folder, target)
    name = None if all_records else single_record_name(stem + ".bedgraph")
    with open(stem + ".silhouette", "rb") as f:
        data = f.read()
    length, highest, where = 0, 0, (".", ".")
    for record, values in records(data, all_records, name):
        length += len(values)
        if values:
            top = max(map(int, values))
            if top > highest:
                highest = top
                where = (record, values.index(b"%d" % top) + 1)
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
