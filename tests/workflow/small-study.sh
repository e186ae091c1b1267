#!/usr/bin/env bash
# Writes a small study into DIR: three genomes (lambda phage, and two pieces
# of E. coli K-12 MG1655 that share rRNA operons, the second of two records),
# their sample sheet with paths relative to DIR, and a config for RELIEF.
# The genomes come xz-compressed, plain and gzip-compressed, and the two
# MG1655 files are both named MG1655.fa*, in different folders.
#
#   small-study.sh DIR RELIEF
set -euo pipefail

dir=${1:?usage: small-study.sh DIR RELIEF}
relief=${2:?usage: small-study.sh DIR RELIEF}
lambda=/usr/share/doc/bowtie2/examples/reference/lambda_virus.fa.gz
mg1655=/usr/share/doc/ragout/examples/E.Coli/references/MG1655-K12.fasta.gz

mkdir -p "$dir/genomes" "$dir/start" "$dir/operons"
zcat "$lambda" | xz >"$dir/genomes/lambda.fa.xz"
# 70 bases a line: the first 300 kb (rrnH), then 3.90-4.10 Mb (rrnC, rrnA)
# and 4.10-4.30 Mb (rrnB, rrnE) as two records.
zcat "$mg1655" | awk 'NR == 1 { print ">MG1655_start"; next } NR <= 4287' >"$dir/start/MG1655.fa"
zcat "$mg1655" | awk '
  NR == 55715 { print ">MG1655_3.9M" } NR == 58572 { print ">MG1655_4.1M" }
  NR >= 55715 && NR < 61430' | gzip -n >"$dir/operons/MG1655.fa.gz"
printf 'name\tpath\nlambda\tgenomes/lambda.fa.xz\nMG1655_start\tstart/MG1655.fa\nMG1655_operons\toperons/MG1655.fa.gz\n' \
  >"$dir/genomes.tsv"
cat >"$dir/config.yaml" <<CONFIG
genomes: genomes.tsv
pairs: all
relief: $relief
min_height: 200
merge_gap: 500
tracks: [repeats, plot, pairs]
threads: 2
CONFIG
