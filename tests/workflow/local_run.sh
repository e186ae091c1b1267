#!/usr/bin/env bash
# The workflow on the small study (tests/workflow/small-study.sh), on one
# machine with two cores, against direct runs of relief on the sheet's files,
# for each way of keeping the silhouettes:
#   - every silhouette (compressed, bigWig or text) and every track holds the
#     direct run's values and bytes (the run of one record a genome holds
#     its references as suffix arrays, the direct runs as word graphs);
#   - every summary row holds the figures computed here from the direct
#     run's silhouette and repeats files, in the sheet's order;
#   - each reference's folder holds each pair's files and no others;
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
    record=$(zcat -f "$target_file" | grep '^>' | LC_ALL=C sort | head -1 | sed 's/^>//; s/[[:space:]].*//')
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

# name | config lines | the pair files besides the summary (suffix=what the direct run wrote)
cases=(
  "every record, compressed||silhouette.gz=silhouette repeats.bed=repeats.bed svg=svg pairs.bedpe=pairs.bedpe"
  "one record, bigWig, batches of two, suffix arrays|all_records: false\nsilhouette: bigwig\nbatch_size: 2\nindex: suffix-array|bw=bw repeats.bed=repeats.bed svg=svg pairs.bedpe=pairs.bedpe"
  "every record, text, one thread|silhouette: text\nthreads: 1\ntracks: [bedgraph]|silhouette=silhouette bedgraph=bedgraph"
)

for k in "${!cases[@]}"; do
  IFS='|' read -r name settings kept <<<"${cases[k]}"
  study=$work/case$k
  "$here/small-study.sh" "$study" "$relief"
  printf "$settings\n" >>"$study/config.yaml"
  all_records=true
  [[ $settings == *"all_records: false"* ]] && all_records=false
  options=(--min-height 200 --merge-gap 500)
  [[ $all_records == true ]] && options+=(--all-records)

  # Run from elsewhere: the sheet's relative paths are read from the study.
  (cd "$work" && "${snakemake[@]}" --directory "$study" --configfile "$study/config.yaml" --cores 2 \
    >"$study/run.log" 2>&1) || { cat "$study/run.log"; fail "the workflow failed ($name)"; }

  direct=$study/direct
  # relief reads plain and gzip files; the workflow decompresses xz ones.
  mkdir -p "$direct"
  xz -dc "$study/genomes/lambda.fa.xz" >"$direct/lambda.fa"
  inputs=("$direct/lambda.fa" "$study/${files[1]}" "$study/${files[2]}")
  expected=$study/expected.tsv
  printf 'reference\ttarget\ttarget_length\tregions\tcovered_bases\thighest\thighest_record\thighest_position\n' \
    >"$expected"
  for i in "${!names[@]}"; do
    reference=${names[i]}
    results=$study/results/$reference
    listing=()
    for j in "${!names[@]}"; do
      target=${names[j]}
      out=$direct/$reference/$target
      mkdir -p "$direct/$reference"
      "$relief" -q "${options[@]}" --repeats "$out.repeats.bed" --pairs "$out.pairs.bedpe" \
        --bedgraph "$out.bedgraph" --plot "$out.svg" --bigwig "$out.bw" \
        "${inputs[i]}" "${inputs[j]}" "$out.silhouette" 2>>"$study/direct.log"
      listing+=("$target.summary.tsv")
      for pair in $kept; do
        suffix=${pair%=*} made=$out.${pair#*=}
        got=$results/$target.$suffix
        listing+=("$target.$suffix")
        # The titles of the plot and the bedGraph track name the genomes by
        # their files, which the direct runs read under other names.
        case $suffix in
          *.gz) zcat "$got" | cmp -s - "$made" ;;
          svg) [[ -s $got ]] ;;
          bedgraph) cmp -s <(tail -n +2 "$got") <(tail -n +2 "$made") ;;
          *) cmp -s "$got" "$made" ;;
        esac || fail "results/$reference/$target.$suffix differs from a direct run ($name)"
      done
      expected_row "$reference" "$target" "${inputs[j]}" "$out.silhouette" "$out.repeats.bed" \
        "$all_records" >>"$expected"
    done
    got=$(cd "$results" && ls | LC_ALL=C sort)
    want=$(printf '%s\n' "${listing[@]}" | LC_ALL=C sort)
    [[ $got == "$want" ]] || fail "results/$reference holds
$got
where the pairs' files are
$want"
  done
  diff -u "$expected" "$study/results/summary.tsv" ||
    fail "the summary differs from the direct runs ($name)"
  [[ ! -e $study/batches || -z $(ls -A "$study/batches") ]] || fail "batches are left: $(find "$study/batches")"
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
  [[ $again == *"Nothing to be done"* ]] || fail "a second run has work to do ($name):
$again"
done

/usr/bin/python3 "$here/check_report.py" "$source_dir/workflow/Snakefile" "$work/case0" \
  >"$work/report.log" 2>&1 || { cat "$work/report.log"; fail "the report is wrong"; }
