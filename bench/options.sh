#!/usr/bin/env bash
# What relief's options cost on E. coli K-12 MG1655, against a plain run of
# the same inputs in the same invocation (the yardstick):
#   - repeats, bedGraph and plot together (the demo's outputs), against itself;
#   - both strands, against itself and against DH1 (stored on the other strand);
#   - records of height >= 20, against itself: time, memory and file size.
#
#   bench/options.sh BUILD_DIR          (make bench)
#
# Each run is repeated RUNS times (default 3); medians of wall time and peak
# RSS are reported, with ratios to the plain run.
set -euo pipefail

source "$(dirname "$0")/common.sh"
expect_build_dir "$@"
relief=$1/bin/relief
runs=${RUNS:-3}
data=/usr/share/doc/ragout/examples/E.Coli/references
mg1655=$data/MG1655-K12.fasta.gz
dh1=$data/DH1.fasta.gz
require_programs "$relief"
ensure_packages time ragout-examples

scratch=$(mktemp -d "${TMPDIR:-/tmp}/relief-options.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# measure LABEL ARGS...: median wall seconds and peak KiB of relief ARGS into
# $scratch/LABEL.{s,kb}; the run writes into $scratch.
measure() {
  local label=$1
  shift
  : >"$scratch/$label.times"
  for ((k = 1; k <= runs; k++)); do
    /usr/bin/time -f '%e %M' -o "$scratch/time" "$relief" -q "$@" >/dev/null
    tail -1 "$scratch/time" >>"$scratch/$label.times"
  done
  cut -d' ' -f1 "$scratch/$label.times" | median >"$scratch/$label.s"
  cut -d' ' -f2 "$scratch/$label.times" | median >"$scratch/$label.kb"
}

report() {
  local label=$1 yardstick=$2 what=$3
  awk -v w="$what" -v s="$(cat "$scratch/$label.s")" -v k="$(cat "$scratch/$label.kb")" \
      -v s0="$(cat "$scratch/$yardstick.s")" -v k0="$(cat "$scratch/$yardstick.kb")" \
    'BEGIN { printf "%-44s %8.2f %10.1f %8.2fx %8.2fx\n", w, s, k / 1024, s / s0, k / k0 }'
}

print_machine
echo "runs per case: $runs (median reported)"
echo
printf '%-44s %8s %10s %9s %9s\n' case "wall s" "peak MiB" time memory
out=$scratch/out
measure plain_self "$mg1655" "$mg1655" "$out"
report plain_self plain_self "MG1655 self, plain (yardstick)"
measure tracks "$mg1655" "$mg1655" "$out" --min-height 300 --merge-gap 1000 \
  --repeats "$scratch/r.bed" --bedgraph "$scratch/s.bedgraph" --plot "$scratch/p.svg"
report tracks plain_self "  + --repeats --bedgraph --plot (H 300)"
measure both_self --both-strands "$mg1655" "$mg1655" "$out"
report both_self plain_self "  --both-strands"
measure records20 --records "$scratch/rec.tsv" --min-height 20 "$mg1655" "$mg1655" "$out"
report records20 plain_self "  --records --min-height 20"
echo "    records of height >= 20: $(wc -l <"$scratch/rec.tsv") lines, $(stat -c %s "$scratch/rec.tsv") bytes"
measure plain_dh1 "$mg1655" "$dh1" "$out"
report plain_dh1 plain_dh1 "MG1655 against DH1, plain (yardstick)"
measure both_dh1 --both-strands "$mg1655" "$dh1" "$out"
report both_dh1 plain_dh1 "  --both-strands"
