#!/usr/bin/env bash
# Runs relief on E. coli K-12 MG1655 against itself and summarises the
# silhouette it writes.
set -euo pipefail

relief=${1:?usage: scripts/demo.sh RELIEF}
genome=/usr/share/doc/ragout/examples/E.Coli/references/MG1655-K12.fasta.gz
out_dir=demo
silhouette=$out_dir/MG1655-self.silhouette

mkdir -p "$out_dir"
"$relief" "$genome" "$genome" "$silhouette"
echo
echo "Silhouette: $silhouette"
awk '{ if ($1 > 1) above++; if ($1 > top) top = $1 }
     END { printf "%d positions, %d above 1, highest %d\n", NR, above, top }' "$silhouette"
