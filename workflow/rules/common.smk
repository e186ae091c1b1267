# The study, checked before any job runs, and what the rules take from it.

import math
import os
import re
import sys

import yaml
from snakemake.common import Mode
from snakemake.exceptions import WorkflowError
from snakemake.utils import validate

sys.path.insert(0, os.path.join(workflow.basedir, "scripts"))
import batches
import collection

SCHEMA = os.path.join(workflow.basedir, "schemas", "config.schema.yaml")
# A job's own Snakemake process (on a cluster node, or a spawned one) reads
# the study but checks nothing again and plans no batches: the run that
# started it did.
STARTED_RUN = workflow.mode == Mode.default


def fail(message):
    # Snakemake shows an exception raised here with its file, line and
    # traceback, which would bury what is wrong with the user's sheet or
    # config: say it in one line, before any job runs.
    sys.stderr.write(f"Error: {message}\n")
    sys.stderr.flush()
    os._exit(1)


def read_study():
    with open(SCHEMA) as f:
        schema = yaml.safe_load(f)
    collection.normalise(config, schema)
    try:
        validate(config, SCHEMA)
    except WorkflowError as e:
        fail(collection.config_fault(e.__context__, schema) if e.__context__ else str(e).splitlines()[0])
    try:
        settings = collection.read_settings(config, schema, os.path.dirname(workflow.basedir))
        genomes, where = collection.read_sheet(settings.sheet)
        return settings, genomes, where, collection.read_pairs(settings.pairs, genomes)
    except collection.StudyError as e:
        fail(e)


SETTINGS, GENOMES, SHEET_PLACES, PAIRS = read_study()
REFERENCES = list(PAIRS)


wildcard_constraints:
    genome="|".join(map(re.escape, GENOMES)),
    reference="|".join(map(re.escape, REFERENCES)),
    target="|".join(map(re.escape, GENOMES)),
    batch=r"[A-Za-z0-9][A-Za-z0-9._-]*\+[0-9]+\.[0-9a-f]{8}",


# The letters of every genome, which the jobs' memory is reckoned from: the
# record the genome job keeps of them where it is up to date, else counted
# here, which reads every file to its end, so that a compressed file that is
# damaged or cut short stops the run before any job.
def composition_record(genome):
    return f"resources/genomes/{genome}.composition"


def count_compositions():
    counted = {}
    for genome, source in GENOMES.items():
        saved = collection.saved_composition(source, composition_record(genome))
        if saved is None and not STARTED_RUN:
            continue
        try:
            counted[genome] = saved or collection.composition(source, SHEET_PLACES[genome])
        except collection.StudyError as e:
            fail(e)
    return counted


COMPOSITION = count_compositions()


def composition(genome):
    if genome not in COMPOSITION:
        COMPOSITION[genome] = collection.composition(GENOMES[genome], SHEET_PLACES[genome])
    return COMPOSITION[genome]


# What each pair keeps: its summary row, its silhouette in the form the
# config chooses, and the tracks it asks for. relief writes them all under
# these suffixes but the silhouette, which it writes as text and the scan
# job compresses or removes.
TRACK_SUFFIX = {"repeats": "repeats.bed", "bedgraph": "bedgraph", "plot": "svg", "pairs": "pairs.bedpe",
                "bigwig": "bw", "dotplot": "dotplot.svg"}
SILHOUETTE_SUFFIX = {"gz": "silhouette.gz", "text": "silhouette", "bigwig": "bw", "none": None}
RELIEF_TRACKS = list(dict.fromkeys(["summary", *SETTINGS.tracks, *(["bigwig"] if SETTINGS.silhouette == "bigwig" else [])]))
PAIR_SUFFIXES = list(dict.fromkeys(
    ["summary.tsv", *([SILHOUETTE_SUFFIX[SETTINGS.silhouette]] if SETTINGS.silhouette != "none" else []),
     *(TRACK_SUFFIX[t] for t in SETTINGS.tracks)]))


def pair_files(reference, target):
    return [f"results/{reference}/{target}.{suffix}" for suffix in PAIR_SUFFIXES]


def relief_options():
    options = [f"--min-height {SETTINGS.min_height}", f"--merge-gap {SETTINGS.merge_gap}",
               f"--tracks {','.join(RELIEF_TRACKS)}"]
    if SETTINGS.both_strands:
        options.append("--both-strands")
    if SETTINGS.all_records:
        options.append("--all-records")
    # With the graph, relief itself takes the suffix array when a graph
    # would not fit in the memory left beside the other jobs.
    if SETTINGS.index == "suffix-array":
        options.append("--index suffix-array")
    return " ".join(options)


# With the suffix array, each genome's index is saved once (rule index) and
# every scan of it as a reference loads it instead of building it: a genome
# added to a study is indexed once, whatever pairs it joins. The folder
# names the options the index is saved with, which a scan must have too,
# so that a changed option never meets an index saved without it.
SAVES_INDEX = SETTINGS.index == "suffix-array"
INDEX_FOLDER = "resources/index/{}-{}".format("both-strands" if SETTINGS.both_strands else "one-strand",
                                              "every-record" if SETTINGS.all_records else "one-record")


def saved_index(genome):
    return f"{INDEX_FOLDER}/{genome}.rix"


def index_options():
    return " ".join(option for option, asked in [("--both-strands", SETTINGS.both_strands),
                                                 ("--all-records", SETTINGS.all_records)] if asked)


# What a scan job reads for a genome of its pair: the reference's saved
# index, which is also the target of the reference against itself, or the
# genome's file.
def scan_input(reference, genome):
    if SAVES_INDEX and genome == reference:
        return saved_index(reference)
    return f"resources/genomes/{genome}.fa"


# What relief is asked for, as results/relief-settings.txt records it: every
# pair takes the record as an input, which is written again when it changes.
RELIEF_SETTINGS = "results/relief-settings.txt"


def settings_line():
    return f"{relief_options()} (silhouette: {SETTINGS.silhouette})"


def settings_changed():
    try:
        with open(RELIEF_SETTINGS) as f:
            return f.read() != settings_line() + "\n"
    except FileNotFoundError:
        return True


# The batches of this run (see scripts/batches.py), the due pairs spread
# over the scan jobs that run at once on this machine (on a cluster, every
# batch takes batch_size targets: a job's start costs more there). A job's
# own process finds its batch's targets in the list that the run wrote
# before it.
# (Snakemake 7.21 counts a cluster's jobs as nodes; a local run has none,
# or one in a dry run.)
SCANS_AT_ONCE = max(1, workflow._cores // SETTINGS.threads) if workflow.nodes in (None, 1) else 1
BATCHES, DUE = batches.plan(PAIRS, pair_files, lambda genome: os.stat(GENOMES[genome]).st_mtime,
                            SETTINGS.batch_size, settings_changed(), SCANS_AT_ONCE) if STARTED_RUN else ({}, set())
BATCH_OF = batches.batch_of(BATCHES)


def batch_list(wildcards):
    return f"batches/{wildcards.reference}/{wildcards.batch}.targets"


def batch_targets(wildcards):
    reference, batch = wildcards.reference, wildcards.batch
    if not STARTED_RUN:
        with open(batch_list(wildcards)) as f:
            return f.read().split()
    if batch not in BATCHES[reference]:
        # A batch that made pairs in an earlier run, as its job recorded it.
        recorded = workflow.persistence.input(f"batches/{reference}/{batch}")
        BATCHES[reference][batch] = batches.recorded_targets(recorded, reference) or [
            target for target in PAIRS[reference] if recorded_pair_batch(reference, target) == batch]
    return BATCHES[reference][batch]


def recorded_pair_batch(reference, target):
    return batches.recorded_batch(workflow.persistence.input(pair_files(reference, target)[0]), reference)


def pair_batch(wildcards):
    pair = wildcards.reference, wildcards.target
    name = None if pair in DUE else recorded_pair_batch(*pair)
    return f"batches/{wildcards.reference}/{name or BATCH_OF[pair]}"


# Peak memory of a scan job, measured on the genomes of the example sheet
# (see docs/workflow.md, What it costs). relief's graph takes up to
# GRAPH_BYTES per base of every strand it is built over while the
# reference's letters are a, c, g, t (and the '$' that joins records), and
# OTHER_LETTER_BYTES more per base for each further letter (n, IUPAC codes),
# which widens every vertex; the suffix array takes SUFFIX_ARRAY_BYTES per
# base of every strand while it is built (the index job), whatever the
# letters, and less as the saved file a scan maps (10.4 bytes a base on
# one strand, 17.8 on both). Each target it holds at a time (one per thread and the one
# being read) takes TARGET_BYTES per base of the longest target. On a
# cluster node the job's own Snakemake process runs beside
# relief and counts towards the job's memory: SNAKEMAKE_MB. A job that
# fails asks for its memory once more with every attempt.
GRAPH_BYTES = 128
OTHER_LETTER_BYTES = 8
SUFFIX_ARRAY_BYTES = 13
TARGET_BYTES = 8
PROGRAM_MB = 10
SNAKEMAKE_MB = 150
HEADROOM = 1.2
# The complement of each IUPAC code, for the letters of the reverse strand.
COMPLEMENT = bytes.maketrans(b"rykmbvdh", b"yrmkvbhd")


def memory_mb(wildcards, threads, attempt):
    targets = batch_targets(wildcards)
    bases, others = composition(wildcards.reference)
    strands = 1
    if SETTINGS.both_strands:
        strands, others = 2, others | set(bytes(others).translate(COMPLEMENT))
    if SETTINGS.index == "suffix-array":
        index = bases * strands * SUFFIX_ARRAY_BYTES
    else:
        index = bases * strands * (GRAPH_BYTES + OTHER_LETTER_BYTES * len(others))
    held = min(threads + 1, len(targets)) * max(composition(t)[0] for t in targets) * TARGET_BYTES
    return attempt * math.ceil(HEADROOM * (PROGRAM_MB + SNAKEMAKE_MB + (index + held) / 1e6))


# Run time of a scan job in minutes, what a cluster is asked for: relief
# builds its graph at up to GRAPH_SECONDS per megabase of each strand and
# scans at up to SCAN_SECONDS per megabase of target, threads targets at
# once (measured on the example sheet); SLOWER allows for a slower or
# busier node and a shared file system, STARTING_MINUTES for the job's
# start. A job that fails asks for its time once more with every attempt.
GRAPH_SECONDS = 0.6
SCAN_SECONDS = 0.4
SLOWER = 5
STARTING_MINUTES = 5


def runtime_minutes(wildcards, threads, attempt):
    strands = 2 if SETTINGS.both_strands else 1
    graph = 0 if SAVES_INDEX else composition(wildcards.reference)[0] * strands / 1e6 * GRAPH_SECONDS
    scans = sum(composition(t)[0] for t in batch_targets(wildcards)) / 1e6 * SCAN_SECONDS / threads
    return attempt * (STARTING_MINUTES + math.ceil(SLOWER * (graph + scans) / 60))


# The index job's: the suffix array's build, and the genome's bases held
# once more for the file.
def index_memory_mb(wildcards, attempt):
    bases = composition(wildcards.genome)[0]
    strands = 2 if SETTINGS.both_strands else 1
    index = bases * (strands * SUFFIX_ARRAY_BYTES + 1)
    return attempt * math.ceil(HEADROOM * (PROGRAM_MB + SNAKEMAKE_MB + index / 1e6))


def index_runtime_minutes(wildcards, attempt):
    strands = 2 if SETTINGS.both_strands else 1
    build = composition(wildcards.genome)[0] * strands / 1e6 * GRAPH_SECONDS
    return attempt * (STARTING_MINUTES + math.ceil(SLOWER * build / 60))
