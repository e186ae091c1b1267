# The study, checked before any job runs, and what the rules take from it.

import os
import re
import sys

sys.path.insert(0, os.path.join(workflow.basedir, "scripts"))
import collection


def read_study():
    try:
        settings = collection.read_settings(config, os.path.dirname(workflow.basedir))
        genomes = collection.read_sheet(settings.sheet)
        return settings, genomes, collection.read_pairs(settings.pairs, genomes)
    except collection.StudyError as e:
        # Snakemake shows an exception raised here with its file, line and
        # traceback, which would bury what is wrong with the user's sheet or
        # config: say it in one line, before any job runs.
        sys.stderr.write(f"Error: {e}\n")
        sys.stderr.flush()
        os._exit(1)


SETTINGS, GENOMES, PAIRS = read_study()
REFERENCES = list(PAIRS)
# relief writes the repeat regions whatever the config asks for (the summary
# counts them) and, of a run on one record, the bedGraph (whose lines name
# the record); the job removes the tracks the config did not ask for.
WRITTEN_TRACKS = [t for t in collection.TRACKS
                  if t in SETTINGS.tracks or t == "repeats" or (t == "bedgraph" and not SETTINGS.all_records)]
SUFFIX = {"repeats": "repeats.bed", "bedgraph": "bedgraph", "plot": "svg"}
UNASKED_TRACKS = [SUFFIX[t] for t in WRITTEN_TRACKS if t not in SETTINGS.tracks]


wildcard_constraints:
    genome="|".join(map(re.escape, GENOMES)),
    reference="|".join(map(re.escape, REFERENCES)),


# Peak memory of relief: the reference's graph takes at most GRAPH_BYTES per
# base of every strand it is built over, and every target scanned at the same
# time (one per thread) TARGET_BYTES per base of the longest target. Measured
# on the genomes of the example sheet; see README, Collections.
GRAPH_BYTES = 128
TARGET_BYTES = 8
HEADROOM = 1.25
FIXED_MB = 100
BASES = {}


def bases(genome):
    if genome not in BASES:
        BASES[genome] = collection.count_bases(GENOMES[genome])
    return BASES[genome]


def memory_mb(wildcards, threads):
    strands = 2 if SETTINGS.both_strands else 1
    scans = min(threads, len(PAIRS[wildcards.reference]))
    longest = max(bases(t) for t in PAIRS[wildcards.reference])
    peak = bases(wildcards.reference) * strands * GRAPH_BYTES + scans * longest * TARGET_BYTES
    return FIXED_MB + int(peak * HEADROOM / 1e6)


def relief_options():
    options = [f"--min-height {SETTINGS.min_height}", f"--merge-gap {SETTINGS.merge_gap}",
               f"--tracks {','.join(WRITTEN_TRACKS)}"]
    if SETTINGS.both_strands:
        options.append("--both-strands")
    if SETTINGS.all_records:
        options.append("--all-records")
    return " ".join(options)
