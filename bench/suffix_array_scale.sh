#!/usr/bin/env bash
# The time and peak memory of relief against itself as the reference grows,
# over the word graph and over the suffix array: synthetic references of
# near-copies (bench/synthetic_reference.cpp: MG1655 and Klebsiella HS11286
# copied in turn, 1% substitutions a copy, seed 12) of each size in SIZES
# (megabases, default "10 20 50 100 200 500 1000"), on one strand; the
# graph only up to GRAPH_UP_TO (default 100, its 13 GB), the suffix array
# on both strands too for the sizes in BOTH_SIZES (default "100 500"). Where
# both indexes run, their silhouettes are compared.
#
#   bench/suffix_array_scale.sh BUILD_DIR
#
# Each run once (RUNS, default 1): the largest take minutes. The targets:
# 100 Mbp at most 1.6 GB, 1 Gbp at most 16 GB and 30 minutes, 500 Mbp on
# both strands at most 20 GB.
set -euo pipefail

source "$(dirname "$0")/common.sh"
expect_build_dir "$@"
relief=$(realpath "$1")/bin/relief
synthesizer=$(realpath "$1")/bin/synthetic_reference
runs=${RUNS:-1}
sizes=${SIZES:-10 20 50 100 200 500 1000}
graph_up_to=${GRAPH_UP_TO:-100}
both_sizes=${BOTH_SIZES:-100 500}
require_programs "$relief" "$synthesizer"
ensure_packages time xz-utils ragout-examples kleborate-examples

scratch=$(mktemp -d "${TMPDIR:-/tmp}/relief-scale.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# measure LABEL COMMAND...: median wall seconds and peak KiB of RUNS runs.
measure() {
  local label=$1
  shift
  : >"$scratch/$label.times"
  for ((k = 1; k <= runs; k++)); do
    /usr/bin/time -f '%e %M' -o "$scratch/time" "$@" >/dev/null 2>&1
    tail -1 "$scratch/time" >>"$scratch/$label.times"
  done
  cut -d' ' -f1 "$scratch/$label.times" | median >"$scratch/$label.s"
  cut -d' ' -f2 "$scratch/$label.times" | median >"$scratch/$label.kb"
}
row() { # SIZE STRANDS INDEX LABEL
  local mb=$1
  awk -v m="$mb" -v st="$2" -v ix="$3" -v s="$(cat "$scratch/$4.s")" -v k="$(cat "$scratch/$4.kb")" \
    'BEGIN { printf "%8d %-6s %-13s %9.1f %9.2f %8.1f\n", m, st, ix, s, k * 1024 / 1e9, k * 1024 / (m * 1e6) }'
}

status=0
print_machine
echo "runs per case: $runs (median reported)"
echo
printf '%8s %-6s %-13s %9s %9s %8s\n' Mbp strand index "wall s" "peak GB" "B/base"
for mb in $sizes; do
  reference=$scratch/ref.fa
  { zcat /usr/share/doc/ragout/examples/E.Coli/references/MG1655-K12.fasta.gz
    xz -dc /usr/share/doc/kleborate/examples/data/Klebs_HS11286.fna.xz; } |
    "$synthesizer" "$((mb * 1000000))" 12 >"$reference"
  measure "sa_$mb" "$relief" -q --index suffix-array "$reference" "$reference" "$scratch/sa.out"
  row "$mb" one "suffix array" "sa_$mb"
  if ((mb <= graph_up_to)); then
    measure "graph_$mb" "$relief" -q --index graph "$reference" "$reference" "$scratch/graph.out"
    row "$mb" one "word graph" "graph_$mb"
    if ! cmp -s "$scratch/sa.out" "$scratch/graph.out"; then
      echo "    the silhouettes DIFFER at $mb Mbp"
      status=1
    fi
  fi
  for both in $both_sizes; do
    if ((both == mb)); then
      measure "both_$mb" "$relief" -q --index suffix-array --both-strands "$reference" "$reference" "$scratch/sa.out"
      row "$mb" both "suffix array" "both_$mb"
    fi
  done
  rm -f "$reference" "$scratch"/*.out
done
exit $status
