#!/usr/bin/env bash
# Times relief against the array automaton (tests/support) on E. coli
# genomes: MG1655 against itself, MG1655 against DH1, and a synthetic 20 Mbp
# reference (bench/synthetic_reference.cpp: MG1655 and Klebsiella HS11286
# copied in turn, 1% substitutions per copy, seed 12) against MG1655.
#
#   bench/run.sh BUILD_DIR          (make bench)
#
# Each program runs RUNS times (default 3) per corpus under GNU time; the
# table gives the median wall time, the median peak RSS, the peak RSS per
# reference base and per vertex of the reference's word graph (both programs
# build the same automaton; bench/graph_build counts its vertices), and
# relief's time and memory relative to the array automaton.  Both programs'
# outputs are also checked to be identical.
set -euo pipefail

source "$(dirname "$0")/common.sh"
expect_build_dir "$@"
build=$1
runs=${RUNS:-3}
relief=$build/bin/relief
oracle=$build/bin/array_automaton
counter=$build/bin/graph_build
synthesizer=$build/bin/synthetic_reference
data=/usr/share/doc/ragout/examples/E.Coli/references
mg1655=$data/MG1655-K12.fasta.gz
dh1=$data/DH1.fasta.gz
klebsiella=/usr/share/doc/kleborate/examples/data/Klebs_HS11286.fna.xz
synthetic_bases=${SYNTHETIC_BASES:-20000000}

require_programs "$relief" "$oracle" "$counter" "$synthesizer"
ensure_packages time ragout-examples kleborate-examples xz-utils

scratch=$(mktemp -d "${TMPDIR:-/tmp}/relief-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Characters of the record the programs use: the one with the smallest
# header line (byte order); lines before the first header belong to it.
reference_length() {
  zcat -f -- "$1" | LC_ALL=C awk '
    /^>/ { if (header != "") { size[header] = n; n = 0 }
           header = $0
           next }
         { n += length($0) }
    END  { size[header] = n
           set = 0
           for (h in size) if (!set || h < best) { best = h; set = 1 }
           print size[best] + 0 }'
}

# The vertices of the full word graph of a reference, counted once a file.
declare -A vertices_of
graph_vertices() {
  [[ -v vertices_of[$1] ]] || vertices_of[$1]=$("$counter" "$1" full | awk '$1 == "result" { print $4 }')
}

synthetic=$scratch/synthetic-$synthetic_bases.fa
{ zcat -- "$mg1655"; xz -dc -- "$klebsiella"; } |
  "$synthesizer" "$synthetic_bases" 12 >"$synthetic"

print_machine
echo "runs per program: $runs (median reported)"

status=0
bench_corpus() {
  local name=$1 reference=$2 target=$3
  local bases vertices
  bases=$(reference_length "$reference")
  graph_vertices "$reference"
  vertices=${vertices_of[$reference]}
  echo
  echo "== $name (reference: $bases bases, $vertices graph vertices)"
  printf '%-16s %10s %12s %14s %14s\n' program "wall s" "peak MiB" "RSS B/base" "RSS B/vertex"
  local -A wall rss
  local label program k
  for label in relief array_automaton; do
    [[ $label == relief ]] && program=$relief || program=$oracle
    : >"$scratch/$label.times"
    for ((k = 1; k <= runs; k++)); do
      if ! /usr/bin/time -f '%e %M' -o "$scratch/time" \
          "$program" "$reference" "$target" "$scratch/$label.out" \
          >/dev/null 2>"$scratch/$label.err"; then
        echo "$label failed on $name:" >&2
        cat "$scratch/$label.err" >&2
        status=1
        return
      fi
      tail -1 "$scratch/time" >>"$scratch/$label.times"
    done
    wall[$label]=$(cut -d' ' -f1 "$scratch/$label.times" | median)
    rss[$label]=$(cut -d' ' -f2 "$scratch/$label.times" | median)
    awk -v l="$label" -v s="${wall[$label]}" -v k="${rss[$label]}" -v b="$bases" -v v="$vertices" \
      'BEGIN { printf "%-16s %10.2f %12.1f %14.1f %14.1f\n", l, s, k / 1024,
               (b > 0 ? k * 1024 / b : 0), (v > 0 ? k * 1024 / v : 0) }'
  done
  awk -v a="${wall[relief]}" -v b="${wall[array_automaton]}" \
      -v c="${rss[relief]}" -v d="${rss[array_automaton]}" \
    'BEGIN { printf "relief / array_automaton: time %.2fx, memory %.2fx\n",
             (b > 0 ? a / b : 0), (d > 0 ? c / d : 0) }'
  if cmp -s "$scratch/relief.out" "$scratch/array_automaton.out"; then
    echo "outputs identical"
  else
    echo "OUTPUTS DIFFER"
    status=1
  fi
}

bench_corpus "MG1655 against itself" "$mg1655" "$mg1655"
bench_corpus "MG1655 against DH1" "$mg1655" "$dh1"
bench_corpus "synthetic $((synthetic_bases / 1000000)) Mbp against MG1655" "$synthetic" "$mg1655"
exit $status
