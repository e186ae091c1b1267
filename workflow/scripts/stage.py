"""Puts a genome where relief reads it (see collection.stage):

    stage.py SOURCE STAGED every|one

with `one` for a run that uses one record of each genome. (A shell command
of its rule rather than a script directive: Snakemake takes the staged link,
as old as the file it leads to, for older than the script, and would stage
every genome again.)"""

import sys

import collection


def main(source, staged, records):
    collection.stage(source, staged, records == "every")


if __name__ == "__main__":
    main(*sys.argv[1:])
