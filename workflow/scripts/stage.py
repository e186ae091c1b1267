"""Puts a genome where relief reads it (run by Snakemake's script directive,
see collection.stage), and beside it the record of its bases and letters
that the run counted when it checked the file."""

import collection


def main(snakemake):
    collection.stage(snakemake.input[0], snakemake.output.genome, snakemake.params.all_records)
    with open(snakemake.output.composition, "w") as f:
        f.write(snakemake.params.composition + "\n")


if "snakemake" in globals():
    main(snakemake)  # noqa: F821 (set by Snakemake's script directive)
