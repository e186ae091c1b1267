#!/usr/bin/env bash
# Builds the full DAWG and the trimmed DAWG with k = 12, 20 and 32 over
# E. coli MG1655, each in a process of its own so that peak memory is
# measured per graph, and prints build time, vertices per base and peak RSS
# per base and per vertex.
#
#   bench/trimmed.sh BUILD_DIR
#
# Each graph is built RUNS times (default 3); the table gives the medians.
# A trimmed graph must never take more memory than the full one: the script
# fails when one does.
set -euo pipefail

source "$(dirname "$0")/common.sh"
expect_build_dir "$@"
runs=${RUNS:-3}
program=$1/bin/graph_build
genome=/usr/share/doc/ragout/examples/E.Coli/references/MG1655-K12.fasta.gz

require_programs "$program"
ensure_packages time ragout-examples

scratch=$(mktemp -d "${TMPDIR:-/tmp}/trimmed-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

print_machine
echo "genome: $(basename "$genome"); runs per graph: $runs (median reported)"
echo
printf '%-20s %9s %14s %10s %12s %14s\n' graph "build s" "vertices/base" "peak MiB" "RSS B/base" \
  "RSS B/vertex"

full_rss=
status=0
for args in "full" "trimmed 12" "trimmed 20" "trimmed 32"; do
  : >"$scratch/runs"
  for ((i = 1; i <= runs; i++)); do
    # shellcheck disable=SC2086  # args holds the words of the command line
    if ! /usr/bin/time -f '%e %M' -o "$scratch/time" "$program" "$genome" $args \
        >"$scratch/out" 2>"$scratch/err"; then
      echo "graph_build $args failed:" >&2
      cat "$scratch/err" >&2
      exit 1
    fi
    # result GRAPH SECONDS VERTICES BASES, then peak RSS in KiB
    echo "$(tail -1 "$scratch/out" | cut -d' ' -f2-) $(tail -1 "$scratch/time" | cut -d' ' -f2)" \
      >>"$scratch/runs"
  done
  name=$(head -1 "$scratch/runs" | cut -d' ' -f1)
  seconds=$(cut -d' ' -f2 "$scratch/runs" | median)
  vertices=$(head -1 "$scratch/runs" | cut -d' ' -f3)
  bases=$(head -1 "$scratch/runs" | cut -d' ' -f4)
  rss=$(cut -d' ' -f5 "$scratch/runs" | median)
  awk -v g="$name" -v s="$seconds" -v v="$vertices" -v b="$bases" -v k="$rss" \
    'BEGIN { printf "%-20s %9.2f %14.3f %10.1f %12.1f %14.1f\n", g, s, v / b, k / 1024,
             k * 1024 / b, k * 1024 / v }'
  if [[ $args == full ]]; then
    full_rss=$rss
  elif ((rss > full_rss)); then
    echo "  $name takes more memory than the full DAWG (${rss} KiB > ${full_rss} KiB)" >&2
    status=1
  fi
done
echo
((status == 0)) && echo "every trimmed graph takes less memory than the full DAWG"
exit $status
