#!/usr/bin/env bash
# The light DAWG beside the graphs with positions on E. coli MG1655: build
# time and peak memory of the untrimmed and trimmed (k = 20) light graphs,
# the full DAWG and the trimmed DAWG (k = 20), each in a process of its own;
# the time of getNumNodes; and queries per second of hasString on the light
# graphs against findString on the others, with k = 0, 1, 2, for the first
# 10,000 queries of the search benchmark (bench/search.sh: 25-base windows of
# the reverse complement of E. coli DH1).
#
#   bench/light.sh BUILD_DIR
#
# Each graph is built RUNS times (default 3); the tables give the medians.
# The light graphs must take at most 0.8 times the memory of their
# counterparts with positions (over DNA a light vertex is a 48-byte block, a
# vertex with positions 64): the script fails when one does not.
set -euo pipefail

source "$(dirname "$0")/common.sh"
expect_build_dir "$@"
runs=${RUNS:-3}
program=$1/bin/graph_build
queries_from=$1/bin/search_bench
data=/usr/share/doc/ragout/examples/E.Coli/references
genome=$data/MG1655-K12.fasta.gz
source_genome=$data/DH1.fasta.gz
queries=10000

require_programs "$program" "$queries_from"
ensure_packages time ragout-examples

scratch=$(mktemp -d "${TMPDIR:-/tmp}/light-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
"$queries_from" queries "$source_genome" "$queries" "$scratch/queries.txt"

# Runs one graph RUNS times; leaves one line per run in $scratch/$1:
#   NAME BUILD_S VERTICES BASES COUNT_S SEARCH0_S SEARCH1_S SEARCH2_S RSS_KIB
#   FOUND0 FOUND1 FOUND2
measure() {
  local key=$1
  shift
  : >"$scratch/$key"
  for ((i = 1; i <= runs; i++)); do
    if ! /usr/bin/time -f '%M' -o "$scratch/time" "$program" --queries "$scratch/queries.txt" \
        "$genome" "$@" \
        >"$scratch/out" 2>"$scratch/err"; then
      echo "graph_build $* failed:" >&2
      cat "$scratch/err" >&2
      exit 1
    fi
    awk -v rss="$(tail -1 "$scratch/time")" '
      $1 == "search" { search[$2] = $3; found[$2] = $4 }
      $1 == "count" { count = $2 }
      $1 == "result" { result = $2 " " $3 " " $4 " " $5 }
      END { print result, count, search[0], search[1], search[2], rss, found[0], found[1],
              found[2] }' "$scratch/out" \
      >>"$scratch/$key"
  done
}
# The median of column $2 of the runs of graph $1.
column() { cut -d' ' -f"$2" "$scratch/$1" | median; }

measure full full
measure light light
measure trimmed trimmed 20
measure light20 light 20

print_machine
echo "genome: $(basename "$genome"); runs per graph: $runs (median reported)"
echo
printf '%-18s %8s %9s %9s %10s %9s %8s %11s\n' graph "build s" "vert/base" "peak MiB" \
  "RSS B/base" "peak vs" "count s" "count/build"
status=0
row() {  # graph key, key of its counterpart with positions (or none)
  local name seconds vertices bases rss count ratio=-
  name=$(head -1 "$scratch/$1" | cut -d' ' -f1)
  seconds=$(column "$1" 2)
  vertices=$(head -1 "$scratch/$1" | cut -d' ' -f3)
  bases=$(head -1 "$scratch/$1" | cut -d' ' -f4)
  count=$(column "$1" 5)
  rss=$(column "$1" 9)
  if [[ $2 != none ]]; then
    ratio=$(awk -v a="$rss" -v b="$(column "$2" 9)" 'BEGIN { printf "%.3f", a / b }')
    if awk -v r="$ratio" 'BEGIN { exit !(r > 0.8) }'; then
      echo "  $name takes more than 0.8 times the memory of its counterpart ($ratio)" >&2
      status=1
    fi
  fi
  awk -v g="$name" -v s="$seconds" -v v="$vertices" -v b="$bases" -v k="$rss" -v r="$ratio" \
    -v c="$count" 'BEGIN { printf "%-18s %8.2f %9.3f %9.1f %10.1f %9s %8.2f %11.2f\n",
      g, s, v / b, k / 1024, k * 1024 / b, r, c, c / s }'
}
row full none
row light full
row trimmed none
row light20 trimmed
echo "(peak vs: the light graph's peak RSS over that of the graph with positions above it)"

echo
echo "search, queries per second ($queries queries of 25 bases), light over positions:"
printf '%-18s %10s %10s %10s\n' graph "k=0" "k=1" "k=2"
qps() {  # graph key, then the key to compare with (or none)
  local name line
  name=$(head -1 "$scratch/$1" | cut -d' ' -f1)
  line=$(printf '%-18s' "$name")
  for k in 0 1 2; do
    local s
    s=$(column "$1" $((6 + k)))
    if [[ $2 == none ]]; then
      line+=$(awk -v s="$s" -v n="$queries" 'BEGIN { printf " %10.0f", n / s }')
    else
      line+=$(awk -v s="$s" -v n="$queries" -v o="$(column "$2" $((6 + k)))" \
        'BEGIN { printf " %6.0f %3.2fx", n / s, o / s }')
    fi
  done
  echo "$line"
}
qps full none
qps light full
qps trimmed none
qps light20 trimmed
# hasString must find the queries findString finds.
for pair in "light full" "light20 trimmed"; do
  read -r a b <<<"$pair"
  if [[ $(head -1 "$scratch/$a" | cut -d' ' -f10-) != $(head -1 "$scratch/$b" | cut -d' ' -f10-) ]]
  then
    echo "  $a and $b find different queries" >&2
    status=1
  fi
done
exit $status
