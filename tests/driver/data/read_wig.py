"""Reads a WIG file of fixedStep sections as a genome browser would and
prints it in a plain form: "chrom=NAME" before each section's values, one
value per line. Anything a fixedStep file may not hold ends it with status 1.
"""
import re
import sys

declaration = re.compile(r"fixedStep(?: (\w+)=(\S+))+$")


def main(path):
    seen = set()
    out = []
    in_section = False
    with open(path) as wig:
        for number, line in enumerate(wig, 1):
            line = line.rstrip("\n")
            if line.startswith("fixedStep"):
                if not declaration.match(line):
                    sys.exit(f"{path}:{number}: bad declaration {line!r}")
                fields = dict(f.split("=", 1) for f in line.split()[1:])
                if set(fields) - {"chrom", "start", "step", "span"}:
                    sys.exit(f"{path}:{number}: unknown field in {line!r}")
                if fields.get("start") != "1" or fields.get("step") != "1":
                    sys.exit(f"{path}:{number}: start and step must be 1: {line!r}")
                if fields.get("span", "1") != "1":
                    sys.exit(f"{path}:{number}: span must be 1: {line!r}")
                chrom = fields.get("chrom")
                if not chrom or chrom in seen:
                    sys.exit(f"{path}:{number}: missing or repeated chrom in {line!r}")
                seen.add(chrom)
                out.append(f"chrom={chrom}")
                in_section = True
            else:
                if not in_section:
                    sys.exit(f"{path}:{number}: value before any declaration")
                out.append(str(int(line)))
    sys.stdout.write("".join(v + "\n" for v in out))


if __name__ == "__main__":
    main(sys.argv[1])
