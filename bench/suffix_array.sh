#!/usr/bin/env bash
# The suffix array (--index suffix-array) beside the word graph and the
# tools of the field, in one invocation, on E. coli K-12 MG1655 and DH1:
#   - MG1655 against itself, forward strand, the silhouette: the graph is
#     the yardstick (target: at least 2 times as fast, at most 16 bytes of
#     peak memory per reference base);
#   - the same with pairs of length >= 50: gt suffixerator + gt repfind -f,
#     index included (target: 1.5 times as fast);
#   - MG1655 against itself, both strands, pairs >= 300: gt suffixerator +
#     gt repfind -f -p (target: 4 times as fast);
#   - DH1 against MG1655, both strands, pairs >= 300: mummer -maxmatch -b -c
#     (target: 2 times as fast).
# Every case also runs relief over the graph; the suffix array's files are
# compared with the graph's, and its pairs with the peer's: the script fails
# when they differ.
#
#   bench/suffix_array.sh BUILD_DIR          (make bench)
#
# Each run is repeated RUNS times (default 3); medians of wall time and peak
# RSS are reported.
set -euo pipefail

source "$(dirname "$0")/common.sh"
expect_build_dir "$@"
relief=$(realpath "$1")/bin/relief
runs=${RUNS:-3}
data=/usr/share/doc/ragout/examples/E.Coli/references
require_programs "$relief"
ensure_packages time ragout-examples genometools mummer

scratch=$(mktemp -d "${TMPDIR:-/tmp}/relief-suffix-array.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mg=$scratch/MG1655.fa
dh1=$scratch/DH1.fa
zcat "$data/MG1655-K12.fasta.gz" >"$mg"
zcat "$data/DH1.fasta.gz" >"$dh1"
bases=$(grep -v '^>' "$mg" | tr -d '\n' | wc -c)

# measure LABEL COMMAND...: COMMAND run RUNS times in the folder LABEL of
# $scratch; median wall seconds and peak KiB into LABEL.s and LABEL.kb.
measure() {
  local label=$1
  shift
  mkdir -p "$scratch/$label"
  : >"$scratch/$label.times"
  for ((k = 1; k <= runs; k++)); do
    (cd "$scratch/$label" && /usr/bin/time -f '%e %M' -o "$scratch/time" "$@" >"$scratch/$label.out" 2>/dev/null)
    tail -1 "$scratch/time" >>"$scratch/$label.times"
  done
  cut -d' ' -f1 "$scratch/$label.times" | median >"$scratch/$label.s"
  cut -d' ' -f2 "$scratch/$label.times" | median >"$scratch/$label.kb"
}
seconds() { cat "$scratch/$1.s"; }
kib() { cat "$scratch/$1.kb"; }
sum() { awk -v a="$(seconds "$1")" -v b="$(seconds "$2")" 'BEGIN { print a + b }'; }
larger() { awk -v a="$(kib "$1")" -v b="$(kib "$2")" 'BEGIN { print (a > b ? a : b) }'; }

row() { # WHAT SECONDS KIB
  printf '%-44s %8.2f %9.1f %9.1f\n' "$1" "$2" "$(awk -v k="$3" 'BEGIN { print k / 1024 }')" \
    "$(awk -v k="$3" -v n="$bases" 'BEGIN { print k * 1024 / n }')"
}
# verdict WHAT RATIO TARGET: the ratio against its target.
verdict() {
  awk -v w="$1" -v r="$2" -v t="$3" 'BEGIN { printf "    %s: %.2f (target %s): %s\n", w, r, t, (r >= t ? "met" : "MISSED") }'
}
status=0
# same LABEL_A LABEL_B: whether the two relief runs left the same files.
same() {
  if diff -r "$scratch/$1" "$scratch/$2" >/dev/null; then
    echo "    the suffix array's files are the graph's, byte for byte"
  else
    echo "    the suffix array's files DIFFER from the graph's"
    status=1
  fi
}
# Pairs as "start1 start2 length inverted", sorted (see bench/pairs.sh).
from_bedpe() { awk -v u="$2" '{ a = $2; b = $5; if (u && b < a) { t = a; a = b; b = t }
  print a, b, $8, ($10 == "-") }' "$1" | sort; }
from_repfind() { grep -v '^#' "$1" | awk '{ a = $3; b = $7; if (b < a) { t = a; a = b; b = t }
  print a, b, $1, ($4 == "P") }' | sort; }
from_mummer() { awk '/^>/ { r = ($0 ~ /Reverse$/); next }
  { l = $3; q = r ? $2 - l : $2 - 1; print q, $1 - 1, l, r }' "$1" | sort; }
agree() { # NAME OURS THEIRS
  if cmp -s "$2" "$3"; then
    echo "    $1: the same $(wc -l <"$2") pairs"
  else
    echo "    $1: DIFFERENT pairs"
    status=1
  fi
}

print_machine
echo "runs per case: $runs (median reported); MG1655: $bases bases"
echo
printf '%-44s %8s %9s %9s\n' program "wall s" "peak MiB" "B/base"

sa=(--index suffix-array)
graph=(--index graph)
out=(-q)

echo "MG1655 against itself, forward strand, silhouette"
measure graph_self "$relief" "${out[@]}" "${graph[@]}" "$mg" "$mg" out
measure sa_self "$relief" "${out[@]}" "${sa[@]}" "$mg" "$mg" out
row "relief --index graph" "$(seconds graph_self)" "$(kib graph_self)"
row "relief --index suffix-array" "$(seconds sa_self)" "$(kib sa_self)"
same graph_self sa_self
verdict "times as fast as the graph" "$(awk -v a="$(seconds graph_self)" -v b="$(seconds sa_self)" 'BEGIN { print a / b }')" 2
awk -v k="$(kib sa_self)" -v n="$bases" 'BEGIN { b = k * 1024 / n
  printf "    peak bytes per base: %.1f (target at most 16): %s\n", b, (b <= 16 ? "met" : "MISSED") }'
echo

index=(gt suffixerator -db "$mg" -indexname "$scratch/mg" -dna -suf -tis -lcp -ssp)
measure gt_index "${index[@]}"

echo "MG1655 against itself, forward strand, pairs >= 50"
pairs50=(--min-height 50 --pairs p.bedpe)
measure graph_fwd50 "$relief" "${out[@]}" "${graph[@]}" "${pairs50[@]}" "$mg" "$mg" out
measure sa_fwd50 "$relief" "${out[@]}" "${sa[@]}" "${pairs50[@]}" "$mg" "$mg" out
measure gt_fwd50 gt repfind -ii "$scratch/mg" -f -l 50
row "relief --index graph --pairs" "$(seconds graph_fwd50)" "$(kib graph_fwd50)"
row "relief --index suffix-array --pairs" "$(seconds sa_fwd50)" "$(kib sa_fwd50)"
row "gt suffixerator + repfind -f" "$(sum gt_index gt_fwd50)" "$(larger gt_index gt_fwd50)"
same graph_fwd50 sa_fwd50
from_bedpe "$scratch/sa_fwd50/p.bedpe" 1 >"$scratch/ours"
from_repfind "$scratch/gt_fwd50.out" >"$scratch/theirs"
agree "gt repfind" "$scratch/ours" "$scratch/theirs"
verdict "times as fast as gt" "$(awk -v a="$(sum gt_index gt_fwd50)" -v b="$(seconds sa_fwd50)" 'BEGIN { print a / b }')" 1.5
echo

echo "MG1655 against itself, both strands, pairs >= 300"
pairs300=(--both-strands --min-height 300 --pairs p.bedpe)
measure graph_both "$relief" "${out[@]}" "${graph[@]}" "${pairs300[@]}" "$mg" "$mg" out
measure sa_both "$relief" "${out[@]}" "${sa[@]}" "${pairs300[@]}" "$mg" "$mg" out
measure gt_both gt repfind -ii "$scratch/mg" -f -p -l 300
row "relief --index graph --pairs" "$(seconds graph_both)" "$(kib graph_both)"
row "relief --index suffix-array --pairs" "$(seconds sa_both)" "$(kib sa_both)"
row "gt suffixerator + repfind -f -p" "$(sum gt_index gt_both)" "$(larger gt_index gt_both)"
same graph_both sa_both
from_bedpe "$scratch/sa_both/p.bedpe" 1 >"$scratch/ours"
from_repfind "$scratch/gt_both.out" >"$scratch/theirs"
agree "gt repfind" "$scratch/ours" "$scratch/theirs"
verdict "times as fast as gt" "$(awk -v a="$(sum gt_index gt_both)" -v b="$(seconds sa_both)" 'BEGIN { print a / b }')" 4
echo

echo "DH1 against MG1655, both strands, pairs >= 300"
measure graph_dh1 "$relief" "${out[@]}" "${graph[@]}" "${pairs300[@]}" "$mg" "$dh1" out
measure sa_dh1 "$relief" "${out[@]}" "${sa[@]}" "${pairs300[@]}" "$mg" "$dh1" out
measure mummer mummer -maxmatch -b -c -n -l 300 "$mg" "$dh1"
row "relief --index graph --pairs" "$(seconds graph_dh1)" "$(kib graph_dh1)"
row "relief --index suffix-array --pairs" "$(seconds sa_dh1)" "$(kib sa_dh1)"
row "mummer -maxmatch -b -c -n" "$(seconds mummer)" "$(kib mummer)"
same graph_dh1 sa_dh1
from_bedpe "$scratch/sa_dh1/p.bedpe" 0 >"$scratch/ours"
from_mummer "$scratch/mummer.out" >"$scratch/theirs"
agree "mummer" "$scratch/ours" "$scratch/theirs"
verdict "times as fast as mummer" "$(awk -v a="$(seconds mummer)" -v b="$(seconds sa_dh1)" 'BEGIN { print a / b }')" 2
exit $status
