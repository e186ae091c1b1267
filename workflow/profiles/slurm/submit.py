#!/usr/bin/env python3
"""Submits a job of the workflow to SLURM for Snakemake's --cluster, given the
job script Snakemake wrote, and prints the SLURM job id. The job asks for its
threads as CPUs, its mem_mb (as MiB) and its runtime (minutes); for the
partition and the account named by the resources slurm_partition and
slurm_account where they are set and not empty, else for the cluster's own
defaults. SLURM writes what the job prints, and why SLURM ended it, into
logs/slurm/RULE.JOBID.SLURM_ID.log.

    submit.py JOBSCRIPT"""

import json
import os
import re
import subprocess
import sys

PROPERTIES = re.compile(r"# properties = (.*)")
LOGS = "logs/slurm"


def job_properties(jobscript):
    with open(jobscript) as f:
        for line in f:
            found = PROPERTIES.match(line)
            if found:
                return json.loads(found.group(1))
    sys.exit(f"submit.py: {jobscript} holds no job properties")


def sbatch_command(job, jobscript):
    resources = job.get("resources", {})
    name = job.get("rule") or job.get("groupid", "group")
    command = ["sbatch", "--parsable", f"--job-name=relief.{name}.{job['jobid']}",
               f"--output={LOGS}/{name}.{job['jobid']}.%j.log", f"--cpus-per-task={job.get('threads', 1)}"]
    if "mem_mib" in resources:
        command.append(f"--mem={resources['mem_mib']}")
    if "runtime" in resources:
        command.append(f"--time={resources['runtime']}")
    for resource, option in (("slurm_partition", "--partition"), ("slurm_account", "--account")):
        if resources.get(resource):
            command.append(f"{option}={resources[resource]}")
    return command + [jobscript]


def main(jobscript):
    os.makedirs(LOGS, exist_ok=True)
    submitted = subprocess.run(sbatch_command(job_properties(jobscript), jobscript), stdout=subprocess.PIPE,
                               text=True)
    sys.stdout.write(submitted.stdout)
    sys.exit(submitted.returncode)


if __name__ == "__main__":
    main(sys.argv[-1])
