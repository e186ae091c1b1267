#!/usr/bin/env bash
# One graph for many targets, on a collection of 24 bacterial genomes: the 16
# references and 4 draft assemblies of Debian's ragout-examples and the 4
# Klebsiella genomes of kleborate-examples, one file per genome, every record
# of each (--all-records).
#
#   bench/collection.sh BUILD_DIR
#
# On the six S. aureus files (36 pairs), in one invocation:
#   (a) one run per pair (the yardstick);
#   (b) one --out-dir run per reference with the six targets;
#   (c) (b) with --threads 4;
# then (c) alone on the whole collection, all against all (576 pairs), and
# --all-records on two drafts against a run of one record of the same bases.
# RUNS (default 3) runs of each S. aureus case and of the drafts, medians of
# wall time; COLLECTION_RUNS (default 1) of the whole collection. Peak RSS is
# the largest of one process.
set -euo pipefail

source "$(dirname "$0")/common.sh"
expect_build_dir "$@"
relief=$1/bin/relief
runs=${RUNS:-3}
collection_runs=${COLLECTION_RUNS:-1}
require_programs "$relief"
ensure_packages time xz-utils ragout-examples kleborate-examples

ragout=/usr/share/doc/ragout/examples
scratch=$(mktemp -d "${TMPDIR:-/tmp}/relief-collection.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# relief reads gzip and plain text; the Klebsiella genomes come as xz.
mkdir -p "$scratch/genomes"
for f in /usr/share/doc/kleborate/examples/data/*.fna.xz; do
  xz -dc "$f" >"$scratch/genomes/$(basename "$f" .xz)"
done
collection=("$ragout"/*/references/*.fasta.gz "$ragout"/*/*_contigs.fasta.gz "$scratch"/genomes/*.fna)
aureus=("$ragout"/S.Aureus/references/*.fasta.gz "$ragout"/S.Aureus/usa300_contigs.fasta.gz)

# timed FILE COMMAND...: appends "wall_s peak_kb" of the command to FILE.
timed() {
  local file=$1
  shift
  /usr/bin/time -f '%e %M' -o "$scratch/time" "$@" >/dev/null
  tail -1 "$scratch/time" >>"$file"
}

# The wall time of a case is the sum over its commands; its peak, the largest.
case_a() {
  local r t
  for r in "${aureus[@]}"; do
    for t in "${aureus[@]}"; do
      timed "$scratch/steps" "$relief" -q --all-records "$r" "$t" "$scratch/one.wig"
    done
  done
}
case_out_dir() {
  local r
  for r in "${aureus[@]}"; do
    rm -rf "$scratch/out"
    timed "$scratch/steps" "$relief" -q --all-records "$@" --out-dir "$scratch/out" "$r" "${aureus[@]}"
  done
}
case_collection() {
  local r
  for r in "${collection[@]}"; do
    rm -rf "$scratch/out"
    timed "$scratch/steps" "$relief" -q --all-records --threads 4 --out-dir "$scratch/out" "$r" \
      "${collection[@]}"
  done
}

# measure LABEL RUNS FUNCTION ARGS...: median total wall seconds and largest
# peak KiB into $scratch/LABEL.{s,kb}.
measure() {
  local label=$1 count=$2
  shift 2
  : >"$scratch/$label.totals"
  for ((k = 1; k <= count; k++)); do
    : >"$scratch/steps"
    "$@"
    awk '{ s += $1; if ($2 > kb) kb = $2 } END { print s, kb }' "$scratch/steps" >>"$scratch/$label.totals"
  done
  cut -d' ' -f1 "$scratch/$label.totals" | median >"$scratch/$label.s"
  cut -d' ' -f2 "$scratch/$label.totals" | sort -n | tail -1 >"$scratch/$label.kb"
}

report() {
  local label=$1 yardstick=$2 what=$3
  awk -v w="$what" -v s="$(cat "$scratch/$label.s")" -v k="$(cat "$scratch/$label.kb")" \
      -v s0="$(cat "$scratch/$yardstick.s")" \
    'BEGIN { printf "%-60s %9.2f %9.1f %8.2fx\n", w, s, k / 1024, s0 / s }'
}

print_machine
echo "S. aureus: ${#aureus[@]} files, ${#aureus[@]}x${#aureus[@]} pairs, $runs runs each (median)"
echo
printf '%-60s %9s %9s %9s\n' case "wall s" "peak MiB" speed-up
measure a "$runs" case_a
report a a "(a) one run per pair (yardstick)"
measure b "$runs" case_out_dir
report b a "(b) one --out-dir run per reference"
measure c "$runs" case_out_dir --threads 4
report c a "(c) (b) with --threads 4"
awk -v b="$(cat "$scratch/b.s")" -v c="$(cat "$scratch/c.s")" \
  'BEGIN { printf "(c) against (b): %.2fx\n", b / c }'

echo
echo "whole collection: ${#collection[@]} files, ${#collection[@]}x${#collection[@]} pairs," \
  "$collection_runs run(s)"
measure all "$collection_runs" case_collection
awk -v s="$(cat "$scratch/all.s")" -v k="$(cat "$scratch/all.kb")" \
  'BEGIN { printf "(c) on all pairs: %.1f s, peak %.1f MiB\n", s, k / 1024 }'

against_one() {
  local label=$1 yardstick=$2 what=$3
  awk -v w="$what" -v s="$(cat "$scratch/$label.s")" -v k="$(cat "$scratch/$label.kb")" \
      -v s0="$(cat "$scratch/$yardstick.s")" -v k0="$(cat "$scratch/$yardstick.kb")" \
    'BEGIN { printf "%-60s %9.2f %9.1f %8.2fx %8.2fx\n", w, s, k / 1024, s / s0, k / k0 }'
}

# --all-records on a draft of many contigs against one record holding the
# same bases end to end (the yardstick: what the total length predicts).
echo
printf '%-60s %9s %9s %9s %9s\n' case "wall s" "peak MiB" time memory
for draft in "$ragout"/S.Aureus/usa300_contigs.fasta.gz "$ragout"/V.Cholerae/h1_contigs.fasta.gz; do
  name=$(basename "$draft" .fasta.gz)
  records=$(zcat "$draft" | grep -c '^>')
  { echo ">joined"; zcat "$draft" | grep -v '^>'; } >"$scratch/$name.joined.fa"
  single() { timed "$scratch/steps" "$relief" -q "$scratch/$name.joined.fa" "$scratch/$name.joined.fa" "$scratch/one.sil"; }
  every() { timed "$scratch/steps" "$relief" -q --all-records "$draft" "$draft" "$scratch/one.wig"; }
  measure "$name.one" "$runs" single
  measure "$name.all" "$runs" every
  against_one "$name.one" "$name.one" "$name, one record of the same bases (yardstick)"
  against_one "$name.all" "$name.one" "$name, --all-records, $records records"
done
