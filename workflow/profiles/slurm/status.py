#!/usr/bin/env python3
"""The state of a SLURM job for Snakemake's --cluster-status: prints running,
success or failed. The controller knows a job for a while after it ends
(MinJobAge, 300 s by default); past that, SLURM's accounting is asked, where
there is one. A job neither knows is taken as failed, so that Snakemake
removes what it left and does not take a partial result for a whole one.
Of a job that failed, one line on standard error names the file that tells
why (logs/slurm/..., as submit.py names it) and quotes SLURM's last word in
it: the rule's own log shows nothing of a job that SLURM ended."""

import glob
import subprocess
import sys

RUNNING = {"PENDING", "CONFIGURING", "RUNNING", "COMPLETING", "SUSPENDED", "REQUEUED", "RESIZING",
           "REQUEUE_FED", "REQUEUE_HOLD", "RESV_DEL_HOLD", "SIGNALING", "STAGE_OUT", "STOPPED"}


def state(job):
    shown = subprocess.run(["scontrol", "show", "job", "--oneliner", job], capture_output=True, text=True)
    for field in shown.stdout.split():
        if field.startswith("JobState="):
            return field.split("=", 1)[1]
    accounted = subprocess.run(["sacct", "--noheader", "--allocations", "--parsable2", "--format=State",
                                "--jobs", job], capture_output=True, text=True)
    words = accounted.stdout.split()
    return words[0] if accounted.returncode == 0 and words else None


def slurm_word(log):
    """The first line that SLURM's job step wrote into the job's log: the
    most particular (the memory it exceeded, the time limit it reached)."""
    try:
        with open(log, errors="replace") as f:
            said = [line.strip() for line in f if line.startswith("slurmstepd")]
    except OSError:
        return None
    return said[0] if said else None


def tell_failure(job, found):
    logs = glob.glob(f"logs/slurm/*.{job}.log")
    if not logs:
        print(f"status.py: SLURM job {job} ended {found or 'unknown to SLURM'}", file=sys.stderr)
        return
    word = slurm_word(logs[0])
    print(f"status.py: SLURM job {job} ended {found or 'unknown to SLURM'}"
          f"{': ' + word if word else ''}; see {logs[0]}", file=sys.stderr)


def main(job):
    found = state(job)
    result = "success" if found == "COMPLETED" else "running" if found in RUNNING else "failed"
    if result == "failed":
        tell_failure(job, found)
    print(result)


if __name__ == "__main__":
    main(sys.argv[1])
