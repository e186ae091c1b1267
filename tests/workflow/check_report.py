"""Makes the report of a finished study (snakemake --report) and checks that
it holds results/summary.tsv and results/heatmap.svg as they are.

    check_report.py SNAKEFILE STUDY

Snakemake 7.21 downloads the scripts and licence texts its report page
embeds; without a network connection the test leaves them out (and only
them), so that what the workflow puts into the report is checked anyway."""

import base64
import os
import re
import sys

import snakemake
import snakemake.report
import snakemake.report.data.packages
from snakemake.common import is_local_file

fetch = snakemake.report.get_resource_as_string


def local_only(path_or_uri):
    return fetch(path_or_uri) if is_local_file(path_or_uri) else ""


def main(snakefile, study):
    snakemake.report.get_resource_as_string = local_only
    snakemake.report.data.packages.get_resource_as_string = local_only
    report = os.path.join(study, "report.html")
    if not snakemake.snakemake(snakefile, workdir=study, configfiles=[os.path.join(study, "config.yaml")],
                               report=report, quiet=True):
        sys.exit("check_report: snakemake --report failed")
    with open(report) as f:
        html = f.read()
    embedded = {name: base64.b64decode(data)
                for name, data in re.findall(r"filename=([^;\"]+);base64,([A-Za-z0-9+/=]+)", html)}
    for name in ("summary.tsv", "heatmap.svg"):
        with open(os.path.join(study, "results", name), "rb") as f:
            if embedded.get(name) != f.read():
                sys.exit(f"check_report: the report does not hold results/{name} as it is"
                         f" (it holds {', '.join(embedded) or 'nothing'})")


if __name__ == "__main__":
    main(*sys.argv[1:])
