"""The collection's summary (run by Snakemake's script directive): the rows
that relief wrote for each pair, in the order of the inputs, under the
header of the first. The inputs run to a million files at a thousand
genomes, too many for one command line."""


def main(snakemake):
    with open(snakemake.output[0], "w") as out:
        for k, path in enumerate(snakemake.input):
            with open(path) as f:
                header = f.readline()
                if k == 0:
                    out.write(header)
                out.write(f.read())


if "snakemake" in globals():
    main(snakemake)  # noqa: F821 (set by Snakemake's script directive)
