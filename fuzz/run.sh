#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, JOBS of them at
# once (default 1):
#   fuzz/run.sh BUILD_DIR SECONDS [JOBS]
# Each target starts from its seeds in fuzz/corpus/<target> (read only) and
# keeps what it finds in BUILD_DIR/corpus/<target>. A failure leaves its input
# in BUILD_DIR/artifacts and ends the script with status 1. The targets'
# lines come in their order, whichever ends first.
set -euo pipefail
build=$1
seconds=$2
jobs=${3:-1}
here=$(cd "$(dirname "$0")" && pwd)

# The targets write their inputs to files under TMPDIR: the runs share a
# folder of their own, in memory where possible, removed at the end.
parent=${TMPDIR:-/tmp}
[[ -d /dev/shm && -w /dev/shm ]] && parent=/dev/shm
scratch=$(mktemp -d "$parent/relief-fuzz-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# fuzz_one TARGET: its run, and its line into $scratch/TARGET.line (standard
# output) or $scratch/TARGET.failed (standard error).
fuzz_one() {
  local target=$1
  local seeds=$here/corpus/$target corpus=$build/corpus/$target log=$build/$target.log
  mkdir -p "$corpus" "$build/artifacts"
  if TMPDIR=$scratch "$build/bin/$target" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$target-" "$corpus" "$seeds" >"$log" 2>&1; then
    local runs time
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    time=$(sed -n 's/^stat::.*//;s/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\2/p' "$log")
    echo "$target: $runs runs in ${time:-$seconds} s, corpus $(ls "$corpus" | wc -l) inputs" \
      >"$scratch/$target.line"
  else
    { echo "$target: FAILED, see $log"; tail -n 40 "$log"; } >"$scratch/$target.failed"
  fi
}

targets=()
for seeds in "$here"/corpus/*/; do targets+=("$(basename "$seeds")"); done
running=0
for target in "${targets[@]}"; do
  if ((running == jobs)); then
    wait -n
    running=$((running - 1))
  fi
  fuzz_one "$target" &
  running=$((running + 1))
done
wait

status=0
for target in "${targets[@]}"; do
  if [[ -f $scratch/$target.failed ]]; then
    cat "$scratch/$target.failed" >&2
    status=1
  else
    cat "$scratch/$target.line"
  fi
done
exit $status
