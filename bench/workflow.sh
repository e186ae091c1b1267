#!/usr/bin/env bash
# The collection workflow on the example study (config/genomes.tsv: the 24
# genomes of ragout-examples and kleborate-examples), all against all (576
# pairs, every record, min_height 300, merge_gap 1000, one thread a job),
# on 4 cores, in one invocation:
#   - the workflow as it was before its pairs had jobs of their own (commit
#     TODAY below, read from this repository's history: one job per
#     reference, its summary read back from the silhouettes), the yardstick;
#   - the workflow as it is, with its defaults (the suffix array saved once
#     per genome, compressed silhouettes, batches of 50 targets) and the
#     greedy scheduler;
#   - the same results: every summary row, silhouette and repeats file;
#   - the bytes each keeps, per pair;
#   - a 25th genome added (E. coli MG1655 with 1% of its bases changed,
#     bench/synthetic_reference): the workflow's run against its index's
#     build and the 49 new pairs' scans alone (the same relief and gzip
#     commands, xargs -P 4, on the other genomes' saved indexes), with the
#     same files.
# Reported: the wall time of each and their ratios, and per scan job its wall
# time, relief's peak memory (by /usr/bin/time) and the memory the job asks
# for. One run of each (a run takes minutes).
#
#   bench/workflow.sh BUILD_DIR          (make bench)
set -euo pipefail
export LC_ALL=C

source "$(dirname "$0")/common.sh"
expect_build_dir "$@"
repo=$(cd "$(dirname "$0")/.." && pwd)
relief=$(realpath "$1/bin/relief")
synthesizer=$(realpath "$1/bin/synthetic_reference")
require_programs "$relief" "$synthesizer"
ensure_packages time xz-utils snakemake python3-jsonschema ragout-examples kleborate-examples
# The workflow before its pairs had jobs of their own.
TODAY=a6ec590
git -C "$repo" cat-file -e "$TODAY^{commit}" 2>/dev/null ||
  { echo "bench/workflow.sh: commit $TODAY (the yardstick's workflow) is not in $repo" >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/relief-workflow.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
sheet=$scratch/genomes.tsv
cp "$repo/config/genomes.tsv" "$sheet"
names=($(awk -F'\t' 'NR > 1 { print $1 }' "$sheet"))
mkdir -p "$scratch/today"
git -C "$repo" archive "$TODAY" workflow | tar -x -C "$scratch/today"

# relief under /usr/bin/time: wall s, peak KiB, user and system s of each run
# into $RELIEF_TIMES/REFERENCE.BATCH (the last two parts of its --out-dir),
# or of an index saved into $RELIEF_TIMES/index.GENOME.
cat >"$scratch/relief-timed" <<EOF
#!/usr/bin/env bash
out=\$(printf '%s\n' "\$@" | awk 'previous == "--out-dir" || previous == "--save-index" { print; exit } { previous = \$0 }')
case \$out in
  *.rix) times=index.\$(basename "\$out" .rix) ;;
  *) times=\$(basename "\$(dirname "\$out")").\$(basename "\$out") ;;
esac
exec /usr/bin/time -f '%e %M %U %S' -o "\$RELIEF_TIMES/\$times" "$relief" "\$@"
EOF
chmod +x "$scratch/relief-timed"

# workflow STUDY LOG SNAKEFILE [OPTION...]: a run on 4 cores, one thread a job.
workflow() {
  local study=$scratch/$1 log=$scratch/$1/$2.log snakefile=$3
  shift 3
  mkdir -p "$study/times"
  printf 'genomes: %s\nrelief: %s\nthreads: 1\n' "$sheet" "$scratch/relief-timed" >"$study/config.yaml"
  RELIEF_TIMES=$study/times /usr/bin/python3 -m snakemake -s "$snakefile" --directory "$study" \
    --configfile "$study/config.yaml" --cores 4 "$@" >"$log" 2>&1 ||
    { tail -n 30 "$log"; echo "the workflow failed ($log)" >&2; exit 1; }
}

timed_case() {
  local label=$1 start
  shift
  start=$(date +%s.%N)
  "$@"
  echo "$(date +%s.%N) - $start" | bc >"$scratch/$label.s"
}

# The 49 new pairs of a 25th genome, as the workflow's jobs make them: its
# index saved, then the new genome against all 25 (itself by its index), and
# each of the 24 against the new one, on their indexes of the first run.
new_pairs() {
  local out=$scratch/new-pairs genomes=$scratch/now/resources/genomes
  local indexes=$scratch/now/resources/index/one-strand-every-record
  mkdir -p "$out/index"
  "$relief" --save-index "$out/index/E.coli_synthetic.rix" --all-records "$genomes/E.coli_synthetic.fa" \
    >"$out/index.log" 2>&1
  {
    echo "$out/index/E.coli_synthetic.rix E.coli_synthetic ${names[*]}"
    for r in "${names[@]}"; do echo "$indexes/$r.rix $r E.coli_synthetic"; done
  } | xargs -P 4 -L 1 sh -c 'relief=$0 genomes=$1 out=$2 index=$3 r=$4; shift 4
      targets=""; for t in "$@"; do targets="$targets $genomes/$t.fa"; done
      [ "$r" != E.coli_synthetic ] || targets="$targets $index"
      "$relief" --min-height 300 --merge-gap 1000 --tracks summary,repeats --all-records \
        --index suffix-array --threads 1 --out-dir "$out/$r" "$index" $targets >"$out/$r.log" 2>&1 &&
      find "$out/$r" -name "*.silhouette" -print0 | xargs -0 -r -n 4 gzip -1 -n' "$relief" "$genomes" "$out"
}

print_machine
timed_case today workflow today run "$scratch/today/workflow/Snakefile"
timed_case now workflow now run "$repo/workflow/Snakefile" --scheduler greedy

# The same results by both.
cmp -s "$scratch/today/results/summary.tsv" "$scratch/now/results/summary.tsv" ||
  { echo "the summaries differ" >&2; exit 1; }
for r in "${names[@]}"; do
  for t in "${names[@]}"; do
    zcat "$scratch/now/results/$r/$t.silhouette.gz" | cmp -s - "$scratch/today/results/$r/$t.silhouette" &&
      cmp -s "$scratch/today/results/$r/$t.repeats.bed" "$scratch/now/results/$r/$t.repeats.bed" ||
      { echo "$r/$t differs between the two workflows" >&2; exit 1; }
  done
done
today_bytes=$(du -sb "$scratch/today/results" | cut -f1)
now_bytes=$(du -sb "$scratch/now/results" | cut -f1)

# A 25th genome.
zcat /usr/share/doc/ragout/examples/E.Coli/references/MG1655-K12.fasta.gz | "$synthesizer" 4641652 25 \
  >"$scratch/E.coli_synthetic.fa"
printf 'E.coli_synthetic\t%s\n' "$scratch/E.coli_synthetic.fa" >>"$sheet"
timed_case added workflow now added "$repo/workflow/Snakefile" --scheduler greedy
timed_case new_pairs new_pairs
for r in "${names[@]}" E.coli_synthetic; do
  targets=(E.coli_synthetic)
  [[ $r == E.coli_synthetic ]] && targets=("${names[@]}" E.coli_synthetic)
  for t in "${targets[@]}"; do
    for suffix in silhouette.gz repeats.bed summary.tsv; do
      cmp -s "$scratch/new-pairs/$r/$t.$suffix" "$scratch/now/results/$r/$t.$suffix" ||
        { echo "$r/$t.$suffix differs between the workflow and the scans alone" >&2; exit 1; }
    done
  done
done
made=$(grep -c '^localrule pair:' "$scratch/now/added.log" || true)
indexed=$(grep -c '^rule index:' "$scratch/now/added.log" || true)

echo
printf '%-58s %8s %8s\n' case "wall s" ratio
row() { awk -v w="$1" -v s="$2" -v y="$3" 'BEGIN { printf "%-58s %8.1f %7.2fx\n", w, s, y / s }'; }
row "the workflow before (one job a reference), yardstick" "$(cat "$scratch/today.s")" "$(cat "$scratch/today.s")"
row "the workflow, defaults, --scheduler greedy" "$(cat "$scratch/now.s")" "$(cat "$scratch/today.s")"
row "its index and the 49 new pairs' scans, xargs -P 4, yardstick" "$(cat "$scratch/new_pairs.s")" "$(cat "$scratch/new_pairs.s")"
row "the workflow, a 25th genome added ($indexed index, $made pair jobs)" "$(cat "$scratch/added.s")" "$(cat "$scratch/new_pairs.s")"

echo
awk -v t="$today_bytes" -v n="$now_bytes" 'BEGIN {
  printf "results: %.2f GB before, %.3f GB now (%.1f%%): %.2f MB and %.3f MB a pair\n",
    t / 1e9, n / 1e9, 100 * n / t, t / 576e6, n / 576e6 }'

# min / median / max of a column of numbers.
spread() { sort -g | awk '{ v[NR] = $1 } END { printf "%.1f / %.1f / %.1f", v[1], v[int((NR + 1) / 2)], v[NR] }'; }
study=$scratch/now
# Per scan job of the first run: its wall time (Snakemake's benchmark record),
# relief's peak, and the memory the job asked for (mem_mb, from the run's log).
awk '/^rule scan:/ { job = 1 } job && /wildcards: reference=/ { split($2, r, "="); split($3, b, "=");
       sub(/,$/, "", r[2]); name = r[2] "." b[2] }
     job && /resources:/ { match($0, /mem_mb=[0-9]+/); print name, substr($0, RSTART + 7, RLENGTH - 7); job = 0 }' \
  "$study/run.log" | sort >"$study/asked"
for f in "$study"/benchmarks/scan/*/*.tsv; do
  batch=$(basename "$f" .tsv) reference=$(basename "$(dirname "$f")")
  echo "$reference.$batch $(tail -1 "$f" | cut -f1) $(cat "$study/times/$reference.$batch")"
done | sort | join - "$study/asked" >"$study/jobs"
echo "scan jobs of the first run, min / median / max:"
echo "  wall s $(cut -d' ' -f2 "$study/jobs" | spread), of which relief $(cut -d' ' -f3 "$study/jobs" | spread)"
echo "  relief peak MiB $(awk '{ print $4 / 1024 }' "$study/jobs" | spread);" \
  "asked / peak $(awk '{ printf "%.2f\n", $7 / ($4 * 1.024e-3) }' "$study/jobs" | sort -g | sed -n '1p;$p' | paste -sd- | sed 's/-/ to /')"
echo "  relief CPU s in all $(awk '{ s += $5 + $6 } END { printf "%.0f", s }' "$study/jobs")"
first_indexes=$(ls "$study"/times/index.* | grep -v '/index\.E\.coli_synthetic$')
echo "index jobs of the first run: relief CPU s in all" \
  "$(cat $first_indexes | awk '{ s += $3 + $4 } END { printf "%.0f", s }'), relief peak MiB" \
  "$(cat $first_indexes | awk '{ print $2 / 1024 }' | spread)"
