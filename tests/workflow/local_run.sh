#!/usr/bin/env bash
# The workflow on the small study (tests/workflow/small-study.sh), on one
# machine with two cores, with every record and with one record per genome
# (and the references held as suffix arrays), against direct runs of relief
# on the sheet's files (over word graphs):
#   - every silhouette and repeats file holds the direct run's bytes;
#   - every summary row holds the figures computed here from the direct
#     run's files, in the sheet's order;
#   - each reference's folder holds the configured tracks and no others;
#   - the heatmap has one cell per pair, in the sheet's order;
#   - a second run finds nothing to do;
#   - the report holds the summary and the heatmap.
#
#   local_run.sh SOURCE_DIR RELIEF WORK_DIR
set -euo pipefail

usage="usage: local_run.sh SOURCE_DIR RELIEF WORK_DIR"
source_dir=${1:?$usage}
relief=${2:?$usage}
work=${3:?$usage}
here=$(cd "$(dirname "$0")" && pwd)
snakemake=(/usr/bin/python3 -m snakemake -s "$source_dir/workflow/Snakefile")

fail() {
  echo "workflow: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"

names=(lambda MG1655_start MG1655_operons)
files=(genomes/lambda.fa.xz start/MG1655.fa operons/MG1655.fa.gz)

# The summary row of a pair from a direct run's silhouette and repeats
# files, positions 0-based. Without --all-records the record is the one with
# the smallest header line, named by its first word.
expected_row() {
  local reference=$1 target=$2 target_file=$3 silhouette=$4 bed=$5 all_records=$6 record=""
  if [[ $all_records == false ]]; then
    record=$({ [[ $target_file == *.xz ]] && xz -dc "$target_file" || zcat -f "$target_file"; } |
      grep '^>' | LC_ALL=C sort | head -1 | sed 's/^>//; s/[[:space:]].*//')
  fi
  awk -v reference="$reference" -v target="$target" -v record="$record" -v OFS='\t' '
    FILENAME == ARGV[1] && /^fixedStep / { record = substr($2, 7); position = 0; next }
    FILENAME == ARGV[1] {
      if ($1 + 0 > highest) { highest = $1 + 0; at = record; where = position }
      position++; length_++
    }
    FILENAME == ARGV[2] { regions++; covered += $3 - $2 }
    END { print reference, target, length_, regions + 0, covered + 0, highest, at, where }
  ' "$silhouette" "$bed"
}

for all_records in true false; do
  study=$work/all_records_$all_records
  "$here/small-study.sh" "$study" "$relief"
  echo "all_records: $all_records" >>"$study/config.yaml"
  # The run of one record a genome holds its references as suffix arrays;
  # the direct runs hold them as word graphs.
  [[ $all_records == false ]] && echo "index: suffix-array" >>"$study/config.yaml"
  options=(--min-height 200 --merge-gap 500)
  [[ $all_records == true ]] && options+=(--all-records)

  # Run from elsewhere: the sheet's relative paths are read from the study.
  (cd "$work" && "${snakemake[@]}" --directory "$study" --configfile "$study/config.yaml" --cores 2 \
    >"$study/run.log" 2>&1) || { cat "$study/run.log"; fail "the workflow failed (all_records: $all_records)"; }

  direct=$study/direct
  mkdir -p "$direct"
  inputs=("$study/${files[0]}" "$study/${files[1]}" "$study/${files[2]}")
  expected=$study/expected.tsv
  printf 'reference\ttarget\ttarget_length\tregions\tcovered_bases\thighest\thighest_record\thighest_position\n' \
    >"$expected"
  for i in "${!names[@]}"; do
    reference=${names[i]}
    results=$study/results/$reference
    listing=(summary.tsv)
    for j in "${!names[@]}"; do
      target=${names[j]}
      out=$direct/$reference/$target
      mkdir -p "$direct/$reference"
      "$relief" -q "${options[@]}" --repeats "$out.repeats.bed" --pairs "$out.pairs.bedpe" \
        "${inputs[i]}" "${inputs[j]}" "$out.silhouette" 2>>"$study/direct.log"
      for suffix in silhouette repeats.bed pairs.bedpe; do
        cmp -s "$out.$suffix" "$results/$target.$suffix" ||
          fail "results/$reference/$target.$suffix differs from a direct run (all_records: $all_records)"
      done
      expected_row "$reference" "$target" "${inputs[j]}" "$out.silhouette" "$out.repeats.bed" \
        "$all_records" >>"$expected"
      listing+=("$target.pairs.bedpe" "$target.repeats.bed" "$target.silhouette" "$target.svg")
    done
    got=$(cd "$results" && ls | LC_ALL=C sort)
    want=$(printf '%s\n' "${listing[@]}" | LC_ALL=C sort)
    [[ $got == "$want" ]] || fail "results/$reference holds
$got
where the tracks asked for are
$want"
  done
  diff -u "$expected" "$study/results/summary.tsv" ||
    fail "the summary differs from the direct runs (all_records: $all_records)"
  cells=$(/usr/bin/python3 -c '
import sys, xml.etree.ElementTree as tree
svg = "{http://www.w3.org/2000/svg}"
for cell in tree.parse(sys.argv[1]).iter(svg + "rect"):
    title = cell.find(svg + "title")
    if title is not None:
        print(title.text.split(":")[0])' "$study/results/heatmap.svg")
  want=$(tail -n +2 "$expected" | awk -F'\t' '{ print $1 " in " $2 }')
  [[ $cells == "$want" ]] || fail "the heatmap's cells are
$cells
where the pairs are
$want"

  again=$("${snakemake[@]}" --directory "$study" --configfile "$study/config.yaml" --cores 2 -n 2>&1)
  [[ $again == *"Nothing to be done"* ]] || fail "a second run has work to do:
$again"
done

/usr/bin/python3 "$here/check_report.py" "$source_dir/workflow/Snakefile" "$work/all_records_true" \
  >"$work/report.log" 2>&1 || { cat "$work/report.log"; fail "the report is wrong"; }
