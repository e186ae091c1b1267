"""The scan jobs of a run: each reference's targets in batches, one relief
run per batch, and each pair's files moved from its batch's folder by a job
of the pair's own, so that Snakemake keeps track of every pair alone.

The pairs whose files are missing or older than a genome they come from
(what a run after adding a genome or deleting a file has to do), or every
pair when relief's settings changed, go into batches of their own, in the
sheet's order, each of at most an even share of them among the jobs that
run at once: a genome added to a study makes one reference's batch of all
the genomes, which alone would keep one core busy long after the others. A pair already made stays with
the batch that made it, as Snakemake recorded it: a pair whose input changed
name would be made again. The other pairs without a record share batches of
theirs. A batch is named after its first target, its size and its targets
(E.coli_DH1+24.1f0c9a2e), so that one name is one set of targets whenever
it is used."""

import hashlib
import math
import os


def batch_name(targets):
    digest = hashlib.sha1("\n".join(targets).encode()).hexdigest()[:8]
    return f"{targets[0]}+{len(targets)}.{digest}"


def is_due(files, sources):
    """Whether a pair's files are to be made: one is missing, or older than
    one of the pair's genome files (a changed genome)."""
    try:
        oldest = min(os.stat(f).st_mtime for f in files)
    except FileNotFoundError:
        return True
    return oldest < max(sources)


def plan(pairs, files_of, source_time, size, all_due, jobs=1):
    """Reference -> {batch name: its targets, in name order} for every pair
    of `pairs` (reference -> targets), the pairs that are due first, in
    batches of at most `size` targets (the due ones of at most an even share
    of them among `jobs` jobs at once); files_of(reference, target) lists a
    pair's result files, source_time(genome) the time its file last
    changed; with all_due every pair is due. Also the due pairs, as a set of
    (reference, target)."""
    split = {}
    for reference, targets in pairs.items():
        due, done = [], []
        for target in targets:
            sources = (source_time(reference), source_time(target))
            (due if all_due or is_due(files_of(reference, target), sources) else done).append(target)
        split[reference] = due, done
    due_pairs = {(reference, target) for reference, (due, _) in split.items() for target in due}
    due_size = min(size, max(1, math.ceil(len(due_pairs) / jobs)))
    batches = {}
    for reference, (due, done) in split.items():
        named = batches[reference] = {}
        for group, most in ((due, due_size), (done, size)):
            for k in range(0, len(group), most):
                chunk = sorted(group[k:k + most])
                named[batch_name(chunk)] = chunk
    return batches, due_pairs


def batch_of(batches):
    """(reference, target) -> the name of the batch that holds the pair."""
    return {(reference, target): name
            for reference, named in batches.items()
            for name, targets in named.items()
            for target in targets}


def recorded_batch(inputs, reference):
    """The name of the batch among a pair's recorded inputs."""
    prefix = f"batches/{reference}/"
    return next((f[len(prefix):] for f in inputs or () if f.startswith(prefix)), None)


def recorded_genome(path):
    """The genome a scan job's input is of: a genome's file
    (resources/genomes/NAME.fa) or saved index
    (resources/index/OPTIONS/NAME.rix); None for another input."""
    folder, name = os.path.split(path)
    if folder == "resources/genomes" and name.endswith(".fa"):
        return name[:-len(".fa")]
    if os.path.dirname(folder) == "resources/index" and name.endswith(".rix"):
        return name[:-len(".rix")]
    return None


def recorded_targets(inputs, reference):
    """A batch's targets, in name order, from its scan job's recorded inputs:
    the genomes read but the reference, read once more as the reference."""
    genomes = [g for g in map(recorded_genome, inputs or ()) if g is not None]
    if reference not in genomes:
        return None
    genomes.remove(reference)
    return sorted(genomes)
