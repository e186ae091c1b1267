#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time:
#   fuzz/run.sh BUILD_DIR SECONDS
# Each target starts from its seeds in fuzz/corpus/<target> (read only) and
# keeps what it finds in BUILD_DIR/corpus/<target>. A failure leaves its input
# in BUILD_DIR/artifacts and ends the script with status 1.
set -euo pipefail
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)

# The targets write their inputs to files under TMPDIR: the runs share a
# folder of their own, in memory where possible, removed at the end.
parent=${TMPDIR:-/tmp}
[[ -d /dev/shm && -w /dev/shm ]] && parent=/dev/shm
scratch=$(mktemp -d "$parent/relief-fuzz-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

status=0
for seeds in "$here"/corpus/*/; do
  target=$(basename "$seeds")
  corpus=$build/corpus/$target
  log=$build/$target.log
  mkdir -p "$corpus" "$build/artifacts"
  if TMPDIR=$scratch "$build/bin/$target" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$target-" "$corpus" "$seeds" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    time=$(sed -n 's/^stat::.*//;s/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\2/p' "$log")
    echo "$target: $runs runs in ${time:-$seconds} s, corpus $(ls "$corpus" | wc -l) inputs"
  else
    echo "$target: FAILED, see $log" >&2
    tail -n 40 "$log" >&2
    status=1
  fi
done
exit $status
