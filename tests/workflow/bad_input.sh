#!/usr/bin/env bash
# Faults in a study's sheet, pairs or config, each in a copy of the small
# study: the workflow stops before any job with exit status 1 and one line
# on standard error that says what is wrong where, and writes nothing.
#
#   bad_input.sh SOURCE_DIR RELIEF WORK_DIR
set -euo pipefail

usage="usage: bad_input.sh SOURCE_DIR RELIEF WORK_DIR"
source_dir=${1:?$usage}
relief=${2:?$usage}
work=${3:?$usage}
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$work"
mkdir -p "$work"
"$here/small-study.sh" "$work/study" "$relief"

tab=$'\t'
# name | what is done in the study folder | --config settings | the error (a glob)
cases=(
  "missing column|printf 'name\tfile\nlambda\tgenomes/lambda.fa.gz\n' >genomes.tsv||Error: genomes.tsv line 1: no column 'path' in the header (it has 'name', 'file'; columns are separated by tabs)"
  "spaces for tabs|printf 'name path\nlambda genomes/lambda.fa.gz\n' >genomes.tsv||Error: genomes.tsv line 1: no column 'name' in the header (it has 'name path'; *"
  "wrong field count|echo 'ghost' >>genomes.tsv||Error: genomes.tsv line 5: 1 field where the header has 2"
  "no genomes|head -1 genomes.tsv >g && mv g genomes.tsv||Error: sample sheet genomes.tsv holds no rows below its header"
  "duplicate name|echo 'lambda${tab}start/MG1655.fa' >>genomes.tsv||Error: genomes.tsv line 5: name 'lambda' is already on line 2"
  "name with a space|echo 'phage lambda${tab}genomes/lambda.fa.gz' >>genomes.tsv||Error: genomes.tsv line 5: name 'phage lambda' may hold only letters, digits, '.', '_' and '-', starting with a letter or digit"
  "name of a result|echo 'summary.tsv${tab}genomes/lambda.fa.gz' >>genomes.tsv||Error: genomes.tsv line 5: name 'summary.tsv' is taken by the collection's results/summary.tsv"
  "name of the settings|echo 'relief-settings.txt${tab}genomes/lambda.fa.gz' >>genomes.tsv||Error: genomes.tsv line 5: name 'relief-settings.txt' is taken by the collection's results/relief-settings.txt"
  "missing file|echo 'ghost${tab}genomes/ghost.fa' >>genomes.tsv||Error: genomes.tsv line 5: genome 'ghost': genomes/ghost.fa (in $work/case) does not exist"
  "folder|echo 'folder${tab}$work/study/genomes' >>genomes.tsv||Error: genomes.tsv line 5: genome 'folder': $work/study/genomes is not a file"
  "FASTQ|printf '@r1\nACGT\n+\nIIII\n' >reads.fq && echo 'reads${tab}reads.fq' >>genomes.tsv||Error: genomes.tsv line 5: genome 'reads': reads.fq (in $work/case) is not FASTA: it starts with '@', not '>'"
  "gzip cut short|head -c 20000 operons/MG1655.fa.gz >cut.fa.gz && echo 'cut${tab}cut.fa.gz' >>genomes.tsv||Error: genomes.tsv line 5: genome 'cut': cut.fa.gz (in $work/case) is damaged or cut short: Compressed file ended before the end-of-stream marker was reached"
  "xz cut short|head -c 9000 genomes/lambda.fa.xz >cut.fa.xz && echo 'cut${tab}cut.fa.xz' >>genomes.tsv||Error: genomes.tsv line 5: genome 'cut': cut.fa.xz (in $work/case) is damaged or cut short: Compressed file ended before the end-of-stream marker was reached"
  "gzip damaged|cp operons/MG1655.fa.gz bad.fa.gz && dd of=bad.fa.gz bs=1 seek=30000 conv=notrunc status=none <<<XXXXXXXX && echo 'bad${tab}bad.fa.gz' >>genomes.tsv||Error: genomes.tsv line 5: genome 'bad': bad.fa.gz (in $work/case) is damaged or cut short: *"
  "xz damaged|cp genomes/lambda.fa.xz bad.fa.xz && dd of=bad.fa.xz bs=1 seek=5000 conv=notrunc status=none <<<XXXXXXXX && echo 'bad${tab}bad.fa.xz' >>genomes.tsv||Error: genomes.tsv line 5: genome 'bad': bad.fa.xz (in $work/case) is damaged or cut short: Corrupt input data"
  "no sheet named|sed -i /^genomes:/d config.yaml||Error: no sample sheet: set the config key genomes (in config/config.yaml, a --configfile, or --config genomes=SHEET.tsv)"
  "missing sheet||genomes=nowhere.tsv|Error: sample sheet nowhere.tsv does not exist"
  "unknown genome in a pair|printf 'reference\ttarget\nlambda\tghost\n' >pairs.tsv|pairs=pairs.tsv|Error: pairs.tsv line 2: unknown genome 'ghost' (not in the sample sheet)"
  "pair twice|printf 'reference\ttarget\nlambda\tlambda\nlambda\tlambda\n' >pairs.tsv|pairs=pairs.tsv|Error: pairs.tsv line 3: the pair (lambda, lambda) is already on line 2"
  "pairs neither keyword nor file||pairs=everything|Error: config key pairs: 'everything' is neither all, self nor an existing file"
  "no threads||threads=0|Error: config key threads: 0 is not a whole number of at least 1"
  "height not a number||min_height=tall|Error: config key min_height: 'tall' is not a whole number of at least 1"
  "negative gap||merge_gap=-1|Error: config key merge_gap: -1 is not a whole number of at least 0"
  "strands neither true nor false||both_strands=maybe|Error: config key both_strands: 'maybe' is neither true nor false"
  "index of no kind||index=tree|Error: config key index: 'tree' is neither graph nor suffix-array"
  "unknown track||tracks=repeats,wig|Error: config key tracks: unknown track 'wig' (the tracks are repeats, bedgraph, plot, pairs, bigwig, dotplot)"
  "tracks not a list|echo 'tracks: {repeats: yes}' >>config.yaml||Error: config key tracks: {'repeats': True} is not a list of track names"
  "unknown silhouette form||silhouette=zip|Error: config key silhouette: 'zip' is none of gz, bigwig, text, none"
  "no batch||batch_size=0|Error: config key batch_size: 0 is not a whole number of at least 1"
  "batch not whole||batch_size=2.5|Error: config key batch_size: 2.5 is not a whole number of at least 1"
  "pairs below 20|sed -i 's/^min_height: .*/min_height: 19/' config.yaml|tracks=pairs|Error: config key tracks: pairs needs min_height 20 or more, not 19"
  "misspelt key||min_heigth=20|Error: unknown config key 'min_heigth' (the keys are genomes, pairs, relief, min_height, merge_gap, both_strands, all_records, index, silhouette, tracks, batch_size, threads)"
  "relief not built||relief=$work/nowhere/relief|Error: config key relief: $work/nowhere/relief is not an executable file (build it with 'make build', or set relief: relief for the one on PATH)"
  "relief not on PATH||relief=no-such-relief|Error: config key relief: no program 'no-such-relief' on PATH"
)

failures=0
for case in "${cases[@]}"; do
  IFS='|' read -r name setup settings want <<<"$case"
  study=$work/case
  rm -rf "$study"
  cp -r "$work/study" "$study"
  (cd "$study" && eval "$setup")
  config=()
  [[ -n $settings ]] && config=(--config "$settings")
  status=0
  (cd "$study" && /usr/bin/python3 -m snakemake -s "$source_dir/workflow/Snakefile" --configfile config.yaml \
    "${config[@]}" --cores 1 >stdout 2>stderr) || status=$?
  got=$(cat "$study/stderr")
  left=$(cd "$study" && ls -d results resources logs 2>/dev/null || true)
  # shellcheck disable=SC2053 # $want is a glob
  if [[ $status -ne 1 || $got != $want || $(wc -l <"$study/stderr") -ne 1 || -n $left ]]; then
    echo "FAILED: $name: exit status $status, standard error:"
    echo "$got"
    echo "expected exit status 1 and the one line:"
    echo "$want"
    [[ -z $left ]] || echo "and it left: $left"
    failures=$((failures + 1))
  fi
done
((failures == 0)) || { echo "$failures of ${#cases[@]} cases failed"; exit 1; }
