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
SUFFIX = {"repeats": "repeats.bed", "bedgraph": "bedgraph", "plot": "svg", "pairs": "pairs.bedpe",
          "bigwig": "bw", "dotplot": "dotplot.svg"}
UNASKED_TRACKS = [SUFFIX[t] for t in WRITTEN_TRACKS if t not in SETTINGS.tracks]


wildcard_constraints:
    genome="|".join(map(re.escape, GENOMES)),
    reference="|".join(map(re.escape, REFERENCES)),


# Peak memory of a job, measured on the genomes of the example sheet (see
# docs/workflow.md, What it costs). relief's graph takes up to GRAPH_BYTES
# per base of every strand it is built over while the reference's letters
# are a, c, g, t (and the '$' that joins records), and OTHER_LETTER_BYTES
# more per base for each further letter (n, IUPAC codes), which widens every
# vertex; the suffix array takes SUFFIX_ARRAY_BYTES per base of every strand
# while it is built, whatever the letters, and less once built. Each target
# it holds at a time (one per thread and the one being read) takes
# TARGET_BYTES per base of the longest target. The summary that follows
# takes up to SUMMARY_MB in each of its processes, one per thread.
GRAPH_BYTES = 128
OTHER_LETTER_BYTES = 8
SUFFIX_ARRAY_BYTES = 13
TARGET_BYTES = 8
PROGRAM_MB = 10
SUMMARY_MB = 50
HEADROOM = 1.2
# The complement of each IUPAC code, for the letters of the reverse strand.
COMPLEMENT = bytes.maketrans(b"rykmbvdh", b"yrmkvbhd")
COMPOSITION = {}


def composition(genome):
    if genome not in COMPOSITION:
        source = GENOMES[genome]
        saved = collection.saved_composition(source, f"resources/genomes/{genome}.composition")
        COMPOSITION[genome] = saved or collection.composition(source)
    return COMPOSITION[genome]


def memory_mb(wildcards, threads):
    reference, targets = wildcards.reference, PAIRS[wildcards.reference]
    bases, others = composition(reference)
    strands = 1
    if SETTINGS.both_strands:
        strands, others = 2, others | set(bytes(others).translate(COMPLEMENT))
    if SETTINGS.index == "suffix-array":
        index = bases * strands * SUFFIX_ARRAY_BYTES
    else:
        index = bases * strands * (GRAPH_BYTES + OTHER_LETTER_BYTES * len(others))
    held = min(threads + 1, len(targets)) * max(composition(t)[0] for t in targets) * TARGET_BYTES
    relief = PROGRAM_MB + (index + held) / 1e6
    return int(HEADROOM * max(relief, SUMMARY_MB * (threads + 1)))


def relief_options():
    options = [f"--min-height {SETTINGS.min_height}", f"--merge-gap {SETTINGS.merge_gap}",
               f"--tracks {','.join(WRITTEN_TRACKS)}"]
    if SETTINGS.both_strands:
        options.append("--both-strands")
    if SETTINGS.all_records:
        options.append("--all-records")
    # With the graph, relief itself takes the suffix array when a graph
    # would not fit in the memory left beside the other jobs.
    if SETTINGS.index == "suffix-array":
        options.append("--index suffix-array")
    return " ".join(options)
