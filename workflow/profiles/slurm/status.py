#!/usr/bin/env python3
"""The state of a SLURM job for Snakemake's --cluster-status: prints running,
success or failed. The controller knows a job for a while after it ends
(MinJobAge, 300 s by default); past that, SLURM's accounting is asked, where
there is one. A job neither knows is taken as failed, so that Snakemake
removes what it left and does not take a partial result for a whole one."""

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


def main(job):
    found = state(job)
    if found is None:
        print(f"status.py: SLURM knows no job {job}; taking it as failed", file=sys.stderr)
    print("success" if found == "COMPLETED" else "running" if found in RUNNING else "failed")


if __name__ == "__main__":
    main(sys.argv[1])
