#!/usr/bin/env bash
# Approximate search of 100,000 queries of 25 bases, sampled with a fixed
# seed from the reverse complement of E. coli DH1, in E. coli K-12 MG1655
# with k = 0, 1, 2 substitutions (forward strand only):
#
#   bench/search.sh BUILD_DIR          (make bench)
#
# - findString: the set form over the full DAWG of MG1655, built once;
# - bare walk: the same items walked in two plain arrays over the same graph
#   (bench/search.cpp), the yardstick of the frontier's own cost;
# - bowtie: `bowtie -v K -a -p 1 --norc` with the queries as raw input, its
#   index built beforehand and not timed.
# Each is run RUNS times (default 3); rates are medians in queries per second.
# The match counts of the three must agree.
set -euo pipefail

source "$(dirname "$0")/common.sh"
expect_build_dir "$@"
build=$1
runs=${RUNS:-3}
bench=$build/bin/search_bench
data=/usr/share/doc/ragout/examples/E.Coli/references
mg1655=$data/MG1655-K12.fasta.gz
dh1=$data/DH1.fasta.gz
queries=100000

require_programs "$bench"
ensure_packages time ragout-examples bowtie

scratch=$(mktemp -d "${TMPDIR:-/tmp}/relief-search.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

print_machine
echo "queries: $queries of 25 bases; runs: $runs (median reported)"
zcat -f -- "$mg1655" >"$scratch/mg1655.fa"
bowtie-build -q "$scratch/mg1655.fa" "$scratch/mg1655" >/dev/null
"$bench" queries "$dh1" "$queries" "$scratch/queries.txt"
"$bench" run "$mg1655" "$scratch/queries.txt" "$runs" >"$scratch/ours"

printf '\n%-3s %12s %12s %12s %10s %10s %10s\n' k findString "bare walk" bowtie \
  "vs bowtie" "vs bare" "matches"
status=0
for k in 0 1 2; do
  read -r _ _ _ ours _ bare _ items _ hits < <(grep "^k $k " "$scratch/ours")
  : >"$scratch/times"
  for ((r = 1; r <= runs; r++)); do
    /usr/bin/time -f '%e' -o "$scratch/time" \
      bowtie -v "$k" -a -p 1 --norc -r "$scratch/mg1655" "$scratch/queries.txt" \
      >"$scratch/bowtie.out" 2>"$scratch/bowtie.err"
    tail -1 "$scratch/time" >>"$scratch/times"
  done
  wall=$(median <"$scratch/times")
  alignments=$(wc -l <"$scratch/bowtie.out")
  awk -v k="$k" -v o="$ours" -v b="$bare" -v w="$wall" -v n="$queries" -v h="$hits" \
      -v a="$alignments" -v i="$items" 'BEGIN {
    bt = n / w
    printf "%-3s %12.0f %12.0f %12.0f %9.2fx %9.2fx %10d   (%.0f items/query)\n",
           k, o, b, bt, o / bt, o / b, h, i
    if (a != h) printf "    bowtie reports %d alignments\n", a
  }'
  [[ $alignments -eq $hits ]] || status=1
done
echo
echo "vs bowtie, vs bare: findString's rate over theirs (above 1: faster)"
exit $status
