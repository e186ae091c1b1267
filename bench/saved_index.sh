#!/usr/bin/env bash
# Loading a saved index (relief --save-index) against building the suffix
# array it holds, in one invocation, on E. coli K-12 MG1655 and on the
# synthetic 20 Mbp reference (bench/synthetic_reference.cpp, seed 12), on
# one strand and on both. Each run scans a 40-base target, so that its time
# is the index's: the build is the yardstick (target: loading at least 10
# times as fast). Loading is timed with the file in the page cache, as a
# batch after the first finds it, and with its pages dropped from the cache
# first (posix_fadvise), as the first batch on a node finds it. Every case
# also scans the reference against itself both ways and fails when the
# silhouettes differ.
#
#   bench/saved_index.sh BUILD_DIR          (make bench)
#
# Each run is repeated RUNS times (default 3); medians of wall time and peak
# RSS are reported, and the file's size in bytes per base.
set -euo pipefail

source "$(dirname "$0")/common.sh"
expect_build_dir "$@"
relief=$(realpath "$1")/bin/relief
synthesizer=$(realpath "$1")/bin/synthetic_reference
runs=${RUNS:-3}
require_programs "$relief" "$synthesizer"
ensure_packages time python3 xz-utils ragout-examples kleborate-examples

scratch=$(mktemp -d "${TMPDIR:-/tmp}/relief-saved-index.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mg=$scratch/MG1655.fa
synthetic=$scratch/synthetic-20.fa
zcat /usr/share/doc/ragout/examples/E.Coli/references/MG1655-K12.fasta.gz >"$mg"
{ cat "$mg"; xz -dc /usr/share/doc/kleborate/examples/data/Klebs_HS11286.fna.xz; } |
  "$synthesizer" 20000000 12 >"$synthetic"
printf '>probe\nagcttttcattctgactgcaacgggcaatatgtctctgtg\n' >"$scratch/probe.fa"

uncache() {
  python3 -c 'import os, sys
fd = os.open(sys.argv[1], os.O_RDONLY)
os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
os.close(fd)' "$1"
}

# measure LABEL BEFORE COMMAND...: BEFORE (a command, or true) then COMMAND,
# RUNS times; median wall seconds (to the microsecond: a load takes a few
# hundredths, which GNU time rounds) and peak KiB of COMMAND into LABEL.s,
# .kb.
measure() {
  local label=$1 before=$2 start end
  shift 2
  : >"$scratch/$label.times"
  for ((k = 1; k <= runs; k++)); do
    $before
    start=$EPOCHREALTIME
    /usr/bin/time -f '%M' -o "$scratch/time" "$@" >/dev/null 2>&1
    end=$EPOCHREALTIME
    echo "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }') $(tail -1 "$scratch/time")" >>"$scratch/$label.times"
  done
  cut -d' ' -f1 "$scratch/$label.times" | median >"$scratch/$label.s"
  cut -d' ' -f2 "$scratch/$label.times" | median >"$scratch/$label.kb"
}
row() { # WHAT LABEL BASES [YARDSTICK]
  local s kb ratio=""
  s=$(cat "$scratch/$2.s")
  kb=$(cat "$scratch/$2.kb")
  [[ $# -lt 4 ]] || ratio=$(awk -v y="$(cat "$scratch/$4.s")" -v s="$s" 'BEGIN { printf "%.1fx", (s > 0 ? y / s : 0) }')
  awk -v w="$1" -v s="$s" -v k="$kb" -v n="$3" -v r="$ratio" \
    'BEGIN { printf "  %-32s %8.3f %9.1f %8.1f %10s\n", w, s, k / 1024, k * 1024 / n, r }'
}

status=0
print_machine
echo "runs per case: $runs (median reported); B/base: peak RSS per reference base"
for reference in "$mg" "$synthetic"; do
  bases=$(grep -v '^>' "$reference" | tr -d '\n' | wc -c)
  for strands in "one strand" "both strands"; do
    options=()
    [[ $strands == "one strand" ]] || options=(--both-strands)
    index=$scratch/index.rix
    echo
    echo "$(basename "$reference" .fa), $bases bases, $strands"
    printf '  %-32s %8s %9s %8s %10s\n' run "wall s" "peak MiB" "B/base" "vs build"
    measure build true "$relief" -q --index suffix-array "${options[@]}" "$reference" "$scratch/probe.fa" "$scratch/out"
    row "build the suffix array" build "$bases"
    measure save true "$relief" -q --save-index "$index" "${options[@]}" "$reference"
    row "build and save it" save "$bases"
    measure warm true "$relief" -q "${options[@]}" "$index" "$scratch/probe.fa" "$scratch/out"
    row "load it, in the page cache" warm "$bases" build
    measure cold "uncache $index" "$relief" -q "${options[@]}" "$index" "$scratch/probe.fa" "$scratch/out"
    row "load it, out of the page cache" cold "$bases" build
    awk -v b="$(stat -c %s "$index")" -v n="$bases" 'BEGIN { printf "  file: %.1f MB, %.1f bytes per base\n", b / 1e6, b / n }'
    "$relief" -q --index suffix-array "${options[@]}" "$reference" "$reference" "$scratch/built.out"
    "$relief" -q "${options[@]}" "$index" "$index" "$scratch/loaded.out"
    if ! cmp -s "$scratch/built.out" "$scratch/loaded.out"; then
      echo "  the silhouettes against itself DIFFER"
      status=1
    fi
    rm -f "$index" "$scratch"/*.out
  done
done
exit $status
