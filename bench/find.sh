#!/usr/bin/env bash
# relief-find against bowtie and seqkit: 100,000 guides of 20 bases cut
# from E. coli DH1 (bench/guides, seed 20: either strand, a third with 1 to
# 3 substitutions), searched in E. coli K-12 MG1655 on both strands with
# k = 0, 1, 2, 3 substitutions:
#
#   bench/find.sh BUILD_DIR          (make bench)
#
# - relief-find -k K --both-strands, its graph built in the run;
# - bowtie-build, then bowtie -v K -a -p 1 -f, timed together;
# - seqkit locate -F -m K -j 1 (its FM index, its fast way with many
#   patterns, built in the run). Where it is slow (k >= 2) it runs on the
#   first 1,000 guides, and its time is scaled to 100,000 as
#   t(1 guide) + (t(1,000) - t(1 guide)) * 100: the index counted once.
#
# Whole-process wall time and peak RSS under GNU time, medians of RUNS
# (default 3) runs, on the genome as plain FASTA. Every tool's sites are
# turned into query, chrom, start, strand and mismatch offsets and compared
# sorted (seqkit's on its subset); the script fails when any differ.
set -euo pipefail

source "$(dirname "$0")/common.sh"
expect_build_dir "$@"
build=$(cd "$1" && pwd)
runs=${RUNS:-3}
find=$build/bin/relief-find
guides=$build/bin/guides
data=/usr/share/doc/ragout/examples/E.Coli/references
count=100000
subset=1000

require_programs "$find" "$guides"
ensure_packages time ragout-examples bowtie seqkit

scratch=$(mktemp -d "${TMPDIR:-/tmp}/relief-find-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

zcat -- "$data/MG1655-K12.fasta.gz" >mg1655.fa
bases=$(grep -v '^>' mg1655.fa | tr -d '\n' | wc -c)
"$guides" "$data/DH1.fasta.gz" "$count" 20 20 >guides.fa
head -n $((2 * subset)) guides.fa >subset.fa
head -n 2 guides.fa >one.fa

# Runs a command line `runs` times under GNU time; prints the median wall
# seconds and the median peak RSS in MiB. The last run's output stays.
measure() {
  : >times
  for ((r = 1; r <= runs; r++)); do
    /usr/bin/time -f '%e %M' -o time "$@"
    tail -1 time >>times
  done
  local wall kib
  wall=$(awk '{ print $1 }' times | median)
  kib=$(awk '{ print $2 }' times | median)
  echo "$wall $(awk -v k="$kib" 'BEGIN { printf "%.0f", k / 1024 }')"
}

# Each tool's sites as: query, chrom, start (0-based), strand, offsets.
sites_of_bed() { awk -F'\t' -v OFS='\t' '{ print $4, $1, $2, $6, $7 }' "$1" | LC_ALL=C sort; }
sites_of_bowtie() {
  awk -F'\t' -v OFS='\t' '{
    n = split($8, d, ","); list = ""
    for (i = 1; i <= n; i++) { split(d[i], o, ":"); at[i] = o[1] + 0 }
    for (i = 2; i <= n; i++) for (j = i; j > 1 && at[j - 1] > at[j]; j--) { t = at[j]; at[j] = at[j - 1]; at[j - 1] = t }
    for (i = 1; i <= n; i++) list = list (i > 1 ? "," : "") at[i]
    print $1, $3, $4, $2, n ? list : "."
  }' "$1" | LC_ALL=C sort
}
sites_of_seqkit() {
  awk -F'\t' -v OFS='\t' 'NR > 1 {
    list = ""
    for (i = 1; i <= length($3); i++)
      if (substr($3, i, 1) != substr($7, i, 1)) list = list (list == "" ? "" : ",") (i - 1)
    print $2, $1, $5 - 1, $4, list == "" ? "." : list
  }' "$1" | LC_ALL=C sort
}
in_subset() { awk -F'\t' -v n="$subset" 'substr($1, 2) + 0 <= n' "$1"; }

print_machine
echo "reference: MG1655, $bases bases; guides: $count of 20 bases from DH1; runs: $runs (median)"
printf '\n%-3s %-12s %8s %9s %9s %9s %10s\n' k program "wall s" "peak MiB" "B/base" sites \
  "vs fastest"
status=0
summary=()
for k in 0 1 2 3; do
  read -r ours_wall ours_mib < <(measure "$find" -q -k "$k" --both-strands -o ours.bed mg1655.fa guides.fa)
  sites_of_bed ours.bed >ours.sites

  read -r bowtie_wall bowtie_mib < <(measure bash -c \
    "bowtie-build -q mg1655.fa mg1655 >/dev/null && bowtie -v $k -a -p 1 -f mg1655 guides.fa >bowtie.out 2>bowtie.err")
  sites_of_bowtie bowtie.out >bowtie.sites

  if ((k >= 2)); then
    read -r one_wall _ < <(measure bash -c "seqkit locate -F -m $k -j 1 -f one.fa mg1655.fa >/dev/null 2>&1")
    read -r part_wall seqkit_mib < <(measure bash -c "seqkit locate -F -m $k -j 1 -f subset.fa mg1655.fa >seqkit.out 2>/dev/null")
    seqkit_wall=$(awk -v a="$one_wall" -v b="$part_wall" -v s=$((count / subset)) \
      'BEGIN { printf "%.2f", a + (b - a) * s }')
    seqkit_note="(scaled from $subset)"
    in_subset ours.sites >expected.sites
  else
    read -r seqkit_wall seqkit_mib < <(measure bash -c "seqkit locate -F -m $k -j 1 -f guides.fa mg1655.fa >seqkit.out 2>/dev/null")
    seqkit_note=""
    cp ours.sites expected.sites
  fi
  sites_of_seqkit seqkit.out >seqkit.sites

  fastest=$(awk -v b="$bowtie_wall" -v s="$seqkit_wall" 'BEGIN { print (b < s ? b : s) }')
  awk -v k="$k" -v w="$ours_wall" -v m="$ours_mib" -v n="$bases" -v f="$fastest" \
      -v s="$(wc -l <ours.sites)" 'BEGIN {
    printf "%-3s %-12s %8.2f %9d %9.1f %9d %9.2fx\n", k, "relief-find", w, m, m * 1048576 / n, s, f / w }'
  printf '%-3s %-12s %8.2f %9d %9s %9d\n' "" bowtie "$bowtie_wall" "$bowtie_mib" "" \
    "$(wc -l <bowtie.sites)"
  printf '%-3s %-12s %8.2f %9d %9s %9d %s\n' "" seqkit "$seqkit_wall" "$seqkit_mib" "" \
    "$(wc -l <seqkit.sites)" "$seqkit_note"
  if ! cmp -s ours.sites bowtie.sites; then
    echo "    bowtie reports other sites:"; diff ours.sites bowtie.sites | head -5; status=1
  fi
  if ! cmp -s expected.sites seqkit.sites; then
    echo "    seqkit reports other sites:"; diff expected.sites seqkit.sites | head -5; status=1
  fi
  summary+=("$(awk -v k="$k" -v w="$ours_wall" -v f="$fastest" 'BEGIN {
    want = k <= 2 ? 1 : 0.5
    printf "k = %d: %.2fx the fastest peer'"'"'s speed (target %s): %s", k, f / w,
           k <= 2 ? "above 1" : "at least 0.5", f / w >= want ? "met" : "missed" }')")
done
echo
echo "vs fastest: the fastest peer's wall time over relief-find's (above 1: relief-find is faster)"
printf '%s\n' "${summary[@]}"
exit $status
