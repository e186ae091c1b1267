"""The scan jobs a run plans (workflow/scripts/batches.py): due pairs in
batches of at most an even share of them among the jobs at once, the rest
in batches of batch_size, each batch named by its targets.

    batch_plan.py SOURCE_DIR"""

import os
import sys

sys.path.insert(0, os.path.join(sys.argv[1], "workflow", "scripts"))
import batches  # noqa: E402

GENOMES = [f"g{k:02}" for k in range(26)]
OLD = GENOMES[:25]  # made before; g25 is the genome added


def plan(size, jobs, all_due=False):
    pairs = {r: list(GENOMES) if r == "g25" else (OLD + ["g25"]) for r in GENOMES}

    def files_of(reference, target):
        return ["/nonexistent/pair"] if "g25" in (reference, target) else [__file__]

    return batches.plan(pairs, files_of, lambda genome: 0, size, all_due, jobs)


def sizes(planned, reference):
    return sorted(len(t) for t in planned[reference].values())


failures = []


def expect(what, got, want):
    if got != want:
        failures.append(f"{what}: {got}, where {want} is expected")


# Rows: batch_size, jobs at once, whether every pair is due, the batch sizes
# of the added genome's reference and of another's.
CASES = [
    (50, 1, False, [26], [1, 25]),  # one job at a time: batch_size alone
    (50, 4, False, [13, 13], [1, 25]),  # 51 due pairs, 4 at once: 13 a batch
    (10, 4, False, [6, 10, 10], [1, 5, 10, 10]),  # batch_size is the most
    (50, 100, False, [1] * 26, [1, 25]),  # never less than a target
    (50, 4, True, [26], [26]),  # 676 due: batch_size
]
for size, jobs, all_due, added, other in CASES:
    planned, due = plan(size, jobs, all_due)
    case = f"batch_size {size}, {jobs} at once{', all due' if all_due else ''}"
    expect(f"{case}: the added genome's batches", sizes(planned, "g25"), added)
    expect(f"{case}: another reference's batches", sizes(planned, "g03"), other)
    expect(f"{case}: the due pairs", len(due), 676 if all_due else 51)
    for reference, named in planned.items():
        for name, targets in named.items():
            expect(f"{case}: the name of {reference}'s batch", name, batches.batch_name(targets))
        expect(f"{case}: {reference}'s targets", sorted(t for ts in named.values() for t in ts),
               sorted(GENOMES if reference == "g25" else OLD + ["g25"]))

if failures:
    sys.exit("batch_plan: " + "\nbatch_plan: ".join(failures))
