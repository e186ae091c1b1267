#!/usr/bin/env bash
# The silhouette through the Python module against relief's command line, on
# E. coli K-12 MG1655 against itself, in one invocation:
#   - relief --quiet MG1655 MG1655 OUT (which writes the 4.6 M-line file);
#   - /usr/bin/python3 bench/silhouette.py MG1655: the interpreter started,
#     numpy and relief imported, relief.silhouette called, the array kept.
#
#   bench/python.sh BUILD_DIR          (make bench)
#
# Whole-process wall time and peak RSS under GNU time, medians of RUNS
# (default 3) runs; the ratios are the module's over the command line's,
# which it should keep within 1.1. The two silhouettes are compared once,
# outside the timed runs; the script fails when they differ.
set -euo pipefail

source "$(dirname "$0")/common.sh"
expect_build_dir "$@"
build=$(cd "$1" && pwd)
runs=${RUNS:-3}
relief=$build/bin/relief
module=$build/python/relief
script=$(cd "$(dirname "$0")" && pwd)/silhouette.py
python=$(sed -n 's/^RELIEF_PYTHON:FILEPATH=//p' "$build/CMakeCache.txt")
mg1655=/usr/share/doc/ragout/examples/E.Coli/references/MG1655-K12.fasta.gz

require_programs "$relief" "$python"
[[ -d $module ]] || { echo "missing $module: build with -DRELIEF_BUILD_PYTHON=ON" >&2; exit 1; }
ensure_packages time ragout-examples python3-numpy

scratch=$(mktemp -d "${TMPDIR:-/tmp}/relief-python-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
export PYTHONPATH=$build/python

# Runs a command line `runs` times under GNU time; prints the median wall
# seconds and the median peak RSS in KiB.
measure() {
  : >times
  for ((r = 1; r <= runs; r++)); do
    /usr/bin/time -f '%e %M' -o time "$@"
    tail -1 time >>times
  done
  echo "$(awk '{ print $1 }' times | median) $(awk '{ print $2 }' times | median)"
}

read -r cli_wall cli_kib < <(measure "$relief" --quiet "$mg1655" "$mg1655" cli.silhouette)
read -r py_wall py_kib < <(measure "$python" "$script" "$mg1655")
"$python" "$script" "$mg1655" python.silhouette
status=0
cmp -s cli.silhouette python.silhouette || { echo "the two silhouettes differ" >&2; status=1; }

print_machine
echo "MG1655 against itself, $(wc -l <cli.silhouette) positions; runs: $runs (median)"
printf '\n%-16s %8s %9s\n' "" "wall s" "peak MiB"
printf '%-16s %8.2f %9.0f\n' "command line" "$cli_wall" "$(awk -v k="$cli_kib" 'BEGIN { print k / 1024 }')"
printf '%-16s %8.2f %9.0f\n' "Python module" "$py_wall" "$(awk -v k="$py_kib" 'BEGIN { print k / 1024 }')"
awk -v a="$py_wall" -v b="$cli_wall" -v m="$py_kib" -v n="$cli_kib" 'BEGIN {
  t = a / b; r = m / n
  printf "\nmodule / command line: time %.3fx (target 1.1: %s), peak memory %.3fx (target 1.1: %s)\n",
    t, t <= 1.1 ? "met" : "missed", r, r <= 1.1 ? "met" : "missed" }'
exit $status
