#!/usr/bin/env bash
# A dry run (-n) of the example study, config/ as it stands: its 24 genomes
# all against all plan one index job per genome and one scan job per
# reference (the 24 targets make one batch), each with its memory and run
# time, 576 pairs, the summary and the heatmap; and Snakemake's linter finds
# nothing to say.
#
#   dry_run.sh SOURCE_DIR RELIEF WORK_DIR
set -euo pipefail

usage="usage: dry_run.sh SOURCE_DIR RELIEF WORK_DIR"
source_dir=${1:?$usage}
relief=${2:?$usage}
work=${3:?$usage}

fail() {
  echo "workflow: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
cp -r "$source_dir/config" "$work/"
plan=$(/usr/bin/python3 -m snakemake -s "$source_dir/workflow/Snakefile" --directory "$work" \
  --config relief="$relief" --cores 4 -n 2>&1) || { echo "$plan"; fail "the dry run failed"; }

count() { awk -v rule="$1" '$1 == rule { print $2; exit }' <<<"$plan"; }
for rule_count in genome:24 settings:1 index:24 batch:24 scan:24 pair:576 summary:1 heatmap:1; do
  [[ $(count "${rule_count%:*}") == "${rule_count#*:}" ]] ||
    { echo "$plan"; fail "the plan does not hold ${rule_count#*:} ${rule_count%:*} jobs"; }
done
asked=$(grep -c -E '^    resources: .*mem_mb=[0-9]+.*runtime=[0-9]+' <<<"$plan" || true)
[[ $asked == 48 ]] || { echo "$plan"; fail "$asked index and scan jobs with their memory and run time, where 48 are planned"; }
[[ -z $(ls -A "$work" | grep -v -x -e config -e .snakemake) ]] || fail "the dry run wrote $(ls -A "$work")"

lint=$(/usr/bin/python3 -m snakemake -s "$source_dir/workflow/Snakefile" --directory "$work" \
  --config relief="$relief" --lint 2>&1) || { echo "$lint"; fail "snakemake --lint has lints"; }
