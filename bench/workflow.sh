#!/usr/bin/env bash
# The collection workflow on the example study (config/genomes.tsv: the 24
# genomes of ragout-examples and kleborate-examples), all against all (576
# pairs, every record), on 4 cores, against a shell loop of single-pair runs
# of relief on the same 4 cores (xargs -P 4, the yardstick), in one
# invocation:
#   - the yardstick: one relief run per pair, with the repeat regions;
#   - the workflow, --cores 4, threads: 4 (one job at a time, four scans);
#   - the workflow, --cores 4, threads: 1 (four jobs at a time).
# Both write the same silhouettes and repeat regions (min_height 300,
# merge_gap 1000); the workflow also its summary and heatmap. Reported: the
# wall time of each, and per job its wall time, relief's peak memory (by
# /usr/bin/time) and the memory the workflow asks for. One run of each (a
# run takes minutes).
#
#   bench/workflow.sh BUILD_DIR          (make bench)
set -euo pipefail
export LC_ALL=C

source "$(dirname "$0")/common.sh"
expect_build_dir "$@"
repo=$(cd "$(dirname "$0")/.." && pwd)
relief=$(realpath "$1/bin/relief")
require_programs "$relief"
ensure_packages time xz-utils snakemake ragout-examples kleborate-examples

scratch=$(mktemp -d "${TMPDIR:-/tmp}/relief-workflow.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
sheet=$repo/config/genomes.tsv
names=($(awk -F'\t' 'NR > 1 { print $1 }' "$sheet"))

# The yardstick reads the genomes as the workflow's jobs do: relief reads
# gzip and plain text, and the workflow decompresses the xz files once.
mkdir -p "$scratch/genomes"
while IFS=$'\t' read -r name path; do
  case $path in
    *.xz) xz -dc "$path" >"$scratch/genomes/$name.fa" ;;
    *) ln -s "$path" "$scratch/genomes/$name.fa" ;;
  esac
done < <(tail -n +2 "$sheet")

# relief under /usr/bin/time, for the workflow's jobs: wall s and peak KiB of
# each into $RELIEF_TIMES/REFERENCE.
cat >"$scratch/relief-timed" <<EOF
#!/usr/bin/env bash
out=\$(printf '%s\n' "\$@" | awk 'previous == "--out-dir" { print; exit } { previous = \$0 }')
exec /usr/bin/time -f '%e %M %U %S' -o "\$RELIEF_TIMES/\$(basename "\$out")" "$relief" "\$@"
EOF
chmod +x "$scratch/relief-timed"

yardstick() {
  local out=$scratch/yardstick
  mkdir -p "$out/times"
  for r in "${names[@]}"; do
    mkdir -p "$out/$r"
    for t in "${names[@]}"; do echo "$r $t"; done
  done | xargs -P 4 -n 2 sh -c 'relief=$0 genomes=$1 out=$2 r=$3 t=$4
      /usr/bin/time -f "%e %M %U %S" -o "$out/times/$r-$t" "$relief" -q --all-records --min-height 300 \
        --merge-gap 1000 --repeats "$out/$r/$t.repeats.bed" "$genomes/$r.fa" "$genomes/$t.fa" "$out/$r/$t.silhouette"' \
    "$relief" "$scratch/genomes" "$out"
}

workflow() {
  local threads=$1 study=$scratch/workflow-$1
  mkdir -p "$study/times"
  printf 'genomes: %s\nrelief: %s\nthreads: %s\n' "$sheet" "$scratch/relief-timed" "$threads" >"$study/config.yaml"
  RELIEF_TIMES=$study/times /usr/bin/python3 -m snakemake -s "$repo/workflow/Snakefile" --directory "$study" \
    --configfile "$study/config.yaml" --cores 4 >"$study/run.log" 2>&1 ||
    { tail -n 30 "$study/run.log"; echo "the workflow failed" >&2; exit 1; }
}

timed_case() {
  local label=$1 start
  shift
  start=$(date +%s.%N)
  "$@"
  echo "$(date +%s.%N) - $start" | bc >"$scratch/$label.s"
}

print_machine
timed_case yardstick yardstick
timed_case threads4 workflow 4
timed_case threads1 workflow 1

# The same silhouettes and repeat regions by both ways.
for r in "${names[@]}"; do
  for t in "${names[@]}"; do
    for suffix in silhouette repeats.bed; do
      cmp -s "$scratch/yardstick/$r/$t.$suffix" "$scratch/workflow-4/results/$r/$t.$suffix" ||
        { echo "$r/$t.$suffix differs between the yardstick and the workflow" >&2; exit 1; }
    done
  done
done

echo
printf '%-44s %8s %8s\n' case "wall s" ratio
y=$(cat "$scratch/yardstick.s")
for label in yardstick threads4 threads1; do
  case $label in
    yardstick) what="576 single-pair runs, xargs -P 4 (yardstick)" ;;
    threads4) what="workflow --cores 4, threads 4" ;;
    threads1) what="workflow --cores 4, threads 1" ;;
  esac
  awk -v w="$what" -v s="$(cat "$scratch/$label.s")" -v y="$y" 'BEGIN { printf "%-44s %8.1f %7.2fx\n", w, s, y / s }'
done

# min / median / max of a column of numbers.
spread() { sort -g | awk '{ v[NR] = $1 } END { printf "%.1f / %.1f / %.1f", v[1], v[int((NR + 1) / 2)], v[NR] }'; }

echo
echo "per single-pair run: wall s $(cat "$scratch"/yardstick/times/* | cut -d' ' -f1 | spread)," \
  "peak MiB $(cat "$scratch"/yardstick/times/* | awk '{ print $2 / 1024 }' | spread) (min / median / max);" \
  "CPU s in all $(cat "$scratch"/yardstick/times/* | awk '{ s += $3 + $4 } END { printf "%.0f", s }')"
for threads in 4 1; do
  study=$scratch/workflow-$threads
  # Per job: the job's wall time (Snakemake's benchmark record), relief's
  # peak, and the memory the job asked for (mem_mb, from the run's log).
  awk '/^rule relief:/ { job = 1 } job && /wildcards: reference=/ { split($2, w, "="); name = w[2] }
       job && /resources:/ { match($0, /mem_mb=[0-9]+/); print name, substr($0, RSTART + 7, RLENGTH - 7); job = 0 }' \
    "$study/run.log" | sort >"$study/asked"
  for r in "${names[@]}"; do
    echo "$r $(tail -1 "$study/benchmarks/relief/$r.tsv" | cut -f1) $(cat "$study/times/$r")"
  done | sort | join - "$study/asked" >"$study/jobs"
  echo "workflow, threads $threads, per job (min / median / max):"
  echo "  wall s $(cut -d' ' -f2 "$study/jobs" | spread), of which relief $(cut -d' ' -f3 "$study/jobs" | spread)"
  echo "  relief peak MiB $(awk '{ print $4 / 1024 }' "$study/jobs" | spread);" \
    "asked / peak $(awk '{ printf "%.2f\n", $7 / ($4 * 1.024e-3) }' "$study/jobs" | sort -g | sed -n '1p;$p' | paste -sd- | sed 's/-/ to /')"
  echo "  relief CPU s $(awk '{ print $5 + $6 }' "$study/jobs" | spread)," \
    "in all $(awk '{ s += $5 + $6 } END { printf "%.0f", s }' "$study/jobs")"
done
echo "reference bases: $(for n in "${names[@]}"; do zcat -f "$scratch/genomes/$n.fa" | grep -v '>' | tr -d '\n' | wc -c; done | spread | sed 's/\.0//g') (min / median / max)"
