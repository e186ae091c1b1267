#!/usr/bin/env bash
# Where the other copies are: relief --pairs beside the standard tools of the
# field, in one invocation, on E. coli K-12 MG1655 and DH1 at length >= 300:
#   - MG1655 against itself, both strands: gt suffixerator + gt repfind -f -p,
#     and MUMmer's repeat-match;
#   - MG1655 against itself, forward strand: gt repfind -f, repeat-match -f;
#   - DH1 against MG1655, both strands: mummer -maxmatch -b -c -n, and
#     gt repfind -q -f -p;
#   - MG1655 against itself at length >= 20: relief alone (and gt repfind -f
#     for the forward strand), the pair count and time.
# relief is also run without --pairs (its silhouette alone), the yardstick of
# the memory the pairs add. Every peer's pairs are compared with relief's.
#
#   bench/pairs.sh BUILD_DIR          (make bench)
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

scratch=$(mktemp -d "${TMPDIR:-/tmp}/relief-pairs.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mg=$scratch/MG1655.fa
dh1=$scratch/DH1.fa
zcat "$data/MG1655-K12.fasta.gz" >"$mg"
zcat "$data/DH1.fasta.gz" >"$dh1"

# measure LABEL COMMAND...: COMMAND run RUNS times in $scratch, its standard
# output kept as LABEL.out; median wall seconds and peak KiB into LABEL.s and
# LABEL.kb.
measure() {
  local label=$1
  shift
  : >"$scratch/$label.times"
  for ((k = 1; k <= runs; k++)); do
    (cd "$scratch" && /usr/bin/time -f '%e %M' -o "$scratch/time" "$@" >"$scratch/$label.out" 2>/dev/null)
    tail -1 "$scratch/time" >>"$scratch/$label.times"
  done
  cut -d' ' -f1 "$scratch/$label.times" | median >"$scratch/$label.s"
  cut -d' ' -f2 "$scratch/$label.times" | median >"$scratch/$label.kb"
}
seconds() { cat "$scratch/$1.s"; }
kib() { cat "$scratch/$1.kb"; }
sum() { awk -v a="$(seconds "$1")" -v b="$(seconds "$2")" 'BEGIN { print a + b }'; }
larger() { awk -v a="$(kib "$1")" -v b="$(kib "$2")" 'BEGIN { print (a > b ? a : b) }'; }

# Pairs as "start1 start2 length inverted", one per line, sorted; with
# "unordered", the smaller start first (a pair of one genome has no order).
from_bedpe() { awk -v u="$2" '{ a = $2; b = $5; if (u && b < a) { t = a; a = b; b = t }
  print a, b, $8, ($10 == "-") }' "$1" | sort; }
# gt repfind: s.len s.seqnum s.start F|P q.len q.seqnum q.start, forward
# starts; with -q the subject is the index (the reference), the query the
# target.
from_repfind() { grep -v '^#' "$1" | awk -v q="$2" '{ a = $3; b = $7
  if (q) { t = a; a = b; b = t } else if (b < a) { t = a; a = b; b = t }
  print a, b, $1, ($4 == "P") }' | sort; }
# repeat-match: start1 start2 length, 1-based; an r after start2 marks the
# reverse complement, start2 then being where that copy ends.
from_repeat_match() { awk 'NR > 2 { l = $3; a = $1 - 1; r = ($2 ~ /r$/); b = $2 + 0
  b = r ? b - l : b - 1; if (b < a) { t = a; a = b; b = t }; print a, b, l, r }' "$1" | sort; }
# mummer -b -c: reference start, query start, length, 1-based; after the
# "Reverse" header the query position is where the match ends on the
# query's forward strand.
from_mummer() { awk '/^>/ { r = ($0 ~ /Reverse$/); next }
  { l = $3; q = r ? $2 - l : $2 - 1; print q, $1 - 1, l, r }' "$1" | sort; }

# compare NAME OURS THEIRS: whether two normalised pair lists agree.
compare() {
  local n_ours n_theirs
  n_ours=$(wc -l <"$2")
  n_theirs=$(wc -l <"$3")
  if cmp -s "$2" "$3"; then
    echo "    $1: the same $n_ours pairs"
  else
    echo "    $1: $n_theirs pairs against relief's $n_ours; only in relief, then only in $1:"
    comm -23 "$2" "$3" | head -5 | sed 's/^/      relief /'
    comm -13 "$2" "$3" | head -5 | sed 's/^/      peer   /'
  fi
}

print_machine
echo "runs per case: $runs (median reported); relief without --pairs is the memory yardstick"
echo
row() { # LABEL WHAT SECONDS KIB PAIRS
  printf '%-40s %8.2f %9.1f %7s\n' "$2" "$3" "$(awk -v k="$4" 'BEGIN { print k / 1024 }')" "$5"
}
printf '%-40s %8s %9s %7s\n' program "wall s" "peak MiB" pairs

# report FASTEST_PEER_S PAIRS_LABEL PLAIN_LABEL: relief's ratios.
report() {
  awk -v p="$1" -v s="$(seconds "$2")" -v k="$(kib "$2")" -v k0="$(kib "$3")" -v s0="$(seconds "$3")" \
    'BEGIN { printf "    relief --pairs: %.2f times as fast as the fastest peer; %.2f times the memory and %.2f times the time of relief without --pairs\n", p / s, k / k0, s / s0 }'
}

index=(gt suffixerator -db "$mg" -indexname "$scratch/mg" -dna -suf -tis -lcp -ssp)

# self_case NAME STRANDS RELIEF_FLAG GT_FLAG REPEAT_MATCH_FLAG: MG1655 against
# itself at length >= 300, on the strands a flag (or none) asks for.
self_case() {
  local name=$1 strands=$2 relief_flag=$3 gt_flag=$4 rm_flag=$5
  echo "MG1655 against itself, $strands, length >= 300"
  # The flags are one word or none: unquoted on purpose.
  measure "plain_$name" "$relief" -q $relief_flag "$mg" "$mg" out
  measure "pairs_$name" "$relief" -q $relief_flag --min-height 300 --pairs "$name.bedpe" "$mg" "$mg" out
  measure "gt_$name" gt repfind -ii "$scratch/mg" -f $gt_flag -l 300
  measure "rm_$name" repeat-match $rm_flag -n 300 "$mg"
  row "plain_$name" "relief (silhouette only)" "$(seconds "plain_$name")" "$(kib "plain_$name")" -
  row "pairs_$name" "relief --pairs" "$(seconds "pairs_$name")" "$(kib "pairs_$name")" "$(wc -l <"$scratch/$name.bedpe")"
  row gt "gt suffixerator + repfind -f${gt_flag:+ $gt_flag}" "$(sum gt_index "gt_$name")" "$(larger gt_index "gt_$name")" "$(grep -vc '^#' "$scratch/gt_$name.out")"
  row rm "repeat-match${rm_flag:+ $rm_flag}" "$(seconds "rm_$name")" "$(kib "rm_$name")" "$(($(wc -l <"$scratch/rm_$name.out") - 2))"
  from_bedpe "$scratch/$name.bedpe" 1 >"$scratch/ours"
  from_repfind "$scratch/gt_$name.out" 0 >"$scratch/theirs"
  compare "gt repfind" "$scratch/ours" "$scratch/theirs"
  from_repeat_match "$scratch/rm_$name.out" >"$scratch/theirs"
  compare "repeat-match" "$scratch/ours" "$scratch/theirs"
  report "$(awk -v a="$(sum gt_index "gt_$name")" -v b="$(seconds "rm_$name")" 'BEGIN { print (a < b ? a : b) }')" "pairs_$name" "plain_$name"
  echo
}

measure gt_index "${index[@]}"
self_case both "both strands" --both-strands -p ""
self_case fwd "forward strand" "" "" -f

echo "DH1 against MG1655, both strands, length >= 300"
measure plain_dh1 "$relief" -q --both-strands "$mg" "$dh1" out
measure pairs_dh1 "$relief" -q --both-strands --min-height 300 --pairs dh1.bedpe "$mg" "$dh1" out
measure mummer mummer -maxmatch -b -c -n -l 300 "$mg" "$dh1"
measure gt_dh1 gt repfind -ii "$scratch/mg" -q "$dh1" -f -p -l 300
row plain_dh1 "relief (silhouette only)" "$(seconds plain_dh1)" "$(kib plain_dh1)" -
row pairs_dh1 "relief --pairs" "$(seconds pairs_dh1)" "$(kib pairs_dh1)" "$(wc -l <"$scratch/dh1.bedpe")"
row mummer "mummer -maxmatch -b -c -n" "$(seconds mummer)" "$(kib mummer)" "$(grep -vc '^>' "$scratch/mummer.out")"
row gt "gt suffixerator + repfind -q -f -p" "$(sum gt_index gt_dh1)" "$(larger gt_index gt_dh1)" "$(grep -vc '^#' "$scratch/gt_dh1.out")"
from_bedpe "$scratch/dh1.bedpe" 0 >"$scratch/ours"
from_mummer "$scratch/mummer.out" >"$scratch/theirs"
compare "mummer" "$scratch/ours" "$scratch/theirs"
from_repfind "$scratch/gt_dh1.out" 1 >"$scratch/theirs"
compare "gt repfind" "$scratch/ours" "$scratch/theirs"
report "$(awk -v a="$(sum gt_index gt_dh1)" -v b="$(seconds mummer)" 'BEGIN { print (a < b ? a : b) }')" pairs_dh1 plain_dh1
echo

echo "MG1655 against itself, length >= 20"
measure pairs20_fwd "$relief" -q --min-height 20 --pairs fwd20.bedpe "$mg" "$mg" out
measure pairs20_both "$relief" -q --both-strands --min-height 20 --pairs both20.bedpe "$mg" "$mg" out
measure gt_fwd20 gt repfind -ii "$scratch/mg" -f -l 20
row pairs20_fwd "relief --pairs, forward strand" "$(seconds pairs20_fwd)" "$(kib pairs20_fwd)" "$(wc -l <"$scratch/fwd20.bedpe")"
row pairs20_both "relief --pairs, both strands" "$(seconds pairs20_both)" "$(kib pairs20_both)" "$(wc -l <"$scratch/both20.bedpe")"
row gt "gt suffixerator + repfind -f" "$(sum gt_index gt_fwd20)" "$(larger gt_index gt_fwd20)" "$(grep -vc '^#' "$scratch/gt_fwd20.out")"
from_bedpe "$scratch/fwd20.bedpe" 1 >"$scratch/ours"
from_repfind "$scratch/gt_fwd20.out" 0 >"$scratch/theirs"
compare "gt repfind" "$scratch/ours" "$scratch/theirs"
