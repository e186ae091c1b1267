#!/usr/bin/env bash
# What a run does after a change to a finished study (the small study of
# tests/workflow/small-study.sh, batches of two targets):
#   - a genome added to its 3 is indexed alone and makes only the 2 * 3 + 1
#     new pairs, in scans of those pairs alone, and leaves every other
#     pair's files as they are;
#   - a pair's file deleted makes that pair alone, in a scan of its own;
#   - a changed setting makes every pair, in full batches;
#   - a run whose scans of one reference fail leaves the pairs it made, and
#     the next run makes the others and leaves no batch behind;
#   - and then the results are those of a first run of the study as it
#     stands.
#
#   incremental.sh SOURCE_DIR RELIEF WORK_DIR
set -euo pipefail
export LC_ALL=C

usage="usage: incremental.sh SOURCE_DIR RELIEF WORK_DIR"
source_dir=${1:?$usage}
relief=$(realpath "${2:?$usage}")
work=${3:?$usage}
here=$(cd "$(dirname "$0")" && pwd)
snakemake=(/usr/bin/python3 -m snakemake -s "$source_dir/workflow/Snakefile" --cores 2)

fail() {
  echo "workflow: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
study=$work/study
"$here/small-study.sh" "$study" "$relief"
echo "batch_size: 2" >>"$study/config.yaml"
# Genome files older than the workflow, as those of a package or a download
# are: their links must not look out of date.
touch -d 2020-01-01 "$study"/genomes/* "$study"/start/* "$study"/operons/*

run() {
  local log=$study/$1.log
  shift
  (cd "$study" && "${snakemake[@]}" --configfile config.yaml "$@" >"$log" 2>&1) ||
    { cat "$log"; fail "the run ($log) failed"; }
}

# The pairs a run's log made, as REFERENCE/TARGET, and the targets of each
# of its scans, as REFERENCE: TARGET..., both sorted.
made_pairs() {
  awk '/^localrule pair:/ { job = 1 } job && /wildcards:/ { split($2, r, "="); split($3, t, "=");
    sub(/,$/, "", r[2]); print r[2] "/" t[2]; job = 0 }' "$study/$1.log" | sort
}
scans() {
  awk '/^rule scan:/ { job = 1 } job && /wildcards:/ { split($2, r, "="); split($3, b, "=");
    sub(/,$/, "", r[2]); print r[2], b[2]; job = 0 }' "$study/$1.log" | while read -r reference batch; do
    echo "$reference: $(grep -o '^Target [^:]*' "$study/logs/scan/$reference/$batch.log" |
      sed -E 's#^Target resources/(genomes|index/[^/]*)/##; s#\.(fa|rix)$##' | sort | paste -sd' ')"
  done | sort
}
expect() {
  local what=$1 got=$2 want=$3
  [[ $got == "$want" ]] || fail "$what:
$got
where the change asks for
$want"
}
# The genomes a run's log indexed, sorted.
indexed() {
  awk '/^rule index:/ { job = 1 } job && /wildcards:/ { split($2, g, "="); print g[2]; job = 0 }' \
    "$study/$1.log" | sort | paste -sd' '
}
# Each file of the results with its modification time.
stamps() { (cd "$study/results" && find . -type f -printf '%p %T@\n' | sort); }

run first
expect "the first run indexed" "$(indexed first)" "MG1655_operons MG1655_start lambda"
before=$(stamps)

# A fourth genome: lambda under another name.
zcat /usr/share/doc/bowtie2/examples/reference/lambda_virus.fa.gz | sed 's/^>.*/>phage/' |
  gzip -n >"$study/genomes/phage.fa.gz"
touch -d 2020-01-01 "$study/genomes/phage.fa.gz"
printf 'phage\tgenomes/phage.fa.gz\n' >>"$study/genomes.tsv"
run added
expect "a genome added made the pairs" "$(made_pairs added)" "$(printf '%s\n' \
  MG1655_operons/phage MG1655_start/phage lambda/phage phage/MG1655_operons phage/MG1655_start \
  phage/lambda phage/phage | sort)"
expect "a genome added ran the scans" "$(scans added)" "$(printf '%s\n' 'MG1655_operons: phage' \
  'MG1655_start: phage' 'lambda: phage' 'phage: MG1655_start lambda' 'phage: MG1655_operons phage' |
  sort)"
expect "a genome added indexed" "$(indexed added)" "phage"
pair_files() { grep -v -e '^\./summary\.tsv ' -e '^\./heatmap\.svg '; }
gone=$(comm -23 <(pair_files <<<"$before") <(stamps))
[[ -z $gone ]] || fail "a genome added changed files made before: $gone"

rm "$study/results/lambda/MG1655_start.repeats.bed"
before=$(stamps)
run deleted
expect "a file deleted made the pairs" "$(made_pairs deleted)" "lambda/MG1655_start"
expect "a file deleted ran the scans" "$(scans deleted)" "lambda: MG1655_start"
expect "a file deleted indexed" "$(indexed deleted)" ""
changed=$(comm -13 <(echo "$before") <(stamps | pair_files) | cut -d' ' -f1 | sed 's|\.[a-z.]*$||' | sort -u)
expect "a file deleted changed the files of" "$changed" "./lambda/MG1655_start"

run setting --config merge_gap=400
expect "a changed setting made the pairs" "$(made_pairs setting | wc -l)" 16
expect "a changed setting ran scans of" "$(scans setting | awk '{ print NF - 1 }' | sort | uniq -c | awk '{ print $1, $2 }')" \
  "8 2"

# Another setting, with a relief that fails on the scans of lambda's targets
# while $work/failing exists (the others' scans going on), then without. A
# changed program makes every pair again, so the two runs run the same one.
cat >"$work/relief" <<EOF
#!/usr/bin/env bash
case "\$*" in
  *batches/lambda/*) [[ ! -e "$work/failing" ]] || { echo "relief: made to fail" >&2; exit 1; } ;;
esac
exec "$relief" "\$@"
EOF
chmod +x "$work/relief"
touch "$work/failing"
status=0
(cd "$study" && "${snakemake[@]}" --configfile config.yaml --config merge_gap=300 relief="$work/relief" \
  --keep-going >"$study/failed.log" 2>&1) || status=$?
((status == 1)) || { cat "$study/failed.log"; fail "a run with a failing scan ended with status $status"; }
[[ -n $(ls -A "$study/batches" 2>/dev/null) ]] || fail "the failed run left no batch to clear"
rm "$work/failing"
run rest --config merge_gap=300 relief="$work/relief"
[[ ! -e $study/batches ]] || fail "batches are left after a run that made every pair: $(find "$study/batches")"
expect "the failed run and the next made, between them, the pairs" \
  "$(sort <(made_pairs failed) <(made_pairs rest))" "$(made_pairs setting)"
[[ $(made_pairs failed | grep -c '^lambda/' || true) == 0 && $(made_pairs rest | grep -c -v '^lambda/' || true) == 0 ]] ||
  fail "the failed run made pairs of lambda's scans, or the next made others"

# The same study, from scratch.
fresh=$work/fresh
cp -r "$study" "$fresh"
rm -rf "$fresh/results" "$fresh/resources" "$fresh/logs" "$fresh/benchmarks" "$fresh/.snakemake"
(cd "$fresh" && "${snakemake[@]}" --configfile config.yaml --config merge_gap=300 relief="$work/relief" \
  >"$fresh/run.log" 2>&1) ||
  { cat "$fresh/run.log"; fail "the fresh run failed"; }
diff -r "$fresh/results" "$study/results" || fail "the results differ from those of a first run"
