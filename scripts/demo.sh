#!/usr/bin/env bash
# Runs relief on E. coli K-12 MG1655 against itself, with its repeat regions
# (runs of silhouette >= 300 joined across gaps of up to 1 kb), a bedGraph
# track and a picture, and summarises the repeat regions.
set -euo pipefail

relief=${1:?usage: scripts/demo.sh RELIEF}
genome=/usr/share/doc/ragout/examples/E.Coli/references/MG1655-K12.fasta.gz
out_dir=demo
name=$out_dir/MG1655-self

mkdir -p "$out_dir"
"$relief" --min-height 300 --merge-gap 1000 --repeats "$name.repeats.bed" \
  --bedgraph "$name.bedgraph" --plot "$name.svg" "$genome" "$genome" "$name.silhouette"
echo
echo "Silhouette: $name.silhouette"
echo "Repeats:    $name.repeats.bed"
echo "bedGraph:   $name.bedgraph"
echo "Plot:       $name.svg"
# The regions from the BED file; the highest repeat from the bedGraph, whose
# first run of the highest value starts where that plateau starts.
awk -F'\t' 'FNR == NR { n++; bases += $3 - $2; from[n] = $2; to[n] = $3; name[n] = $4; next }
            FNR > 1 && $4 > top { top = $4; where = $2 }
            END { for (k = 1; k <= n; k++) if (from[k] <= where && where < to[k]) region = name[k]
                  printf "%d repeat regions of height >= 300 cover %d bases; the highest repeat, %d bases, starts at %d in %s\n",
                         n, bases, top, where, region }' "$name.repeats.bed" "$name.bedgraph"
