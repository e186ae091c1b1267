#!/usr/bin/env bash
# Builds everything quietly and runs the test suite: one short line per test,
# the full output of every test that fails, and a closing count. The build's
# output appears only when the build fails.
#
#   scripts/run-tests.sh BUILD_DIR JOBS          (make test)
#   scripts/run-tests.sh BUILD_DIR JOBS -DRELIEF_SANITIZE=ON ...
#                                                (more CMake settings: make sanitize-test)
#   scripts/run-tests.sh BUILD_DIR JOBS --target thread_tests --label threads \
#     -DRELIEF_SANITIZE=thread ...               (builds one target only and runs the tests
#                                                 of one label: make tsan-test)
#   scripts/run-tests.sh BUILD_DIR JOBS --skip REGEX ...
#                                                (leaves out the tests whose names match)
set -euo pipefail

usage="usage: scripts/run-tests.sh BUILD_DIR JOBS [--target TARGET] [--label LABEL] [--skip REGEX] [CMAKE_SETTING...]"
build=${1:?$usage}
jobs=${2:?$usage}
shift 2
target=()
only=()
while [[ ${1:-} == --target || ${1:-} == --label || ${1:-} == --skip ]]; do
  case $1 in
    --target) target=(--target "${2:?$usage}") ;;
    --label) only+=(-L "^${2:?$usage}\$") ;;
    --skip) only+=(-E "${2:?$usage}") ;;
  esac
  shift 2
done
log=$build/build.log

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
if ! cmake --build "$build" -j"$jobs" "${target[@]}" >"$log" 2>&1; then
  grep -v -E '^g?make\[[0-9]+\]: (Entering|Leaving) directory' "$log"
  echo "build failed (full log: $log)"
  exit 1
fi

# ctest pads each result line with dots to the longest test name; keep the
# status, the time and the name, and pass everything else (the output of
# failing tests, the summary) through as it is.
cd "$build"
set +e
ctest --output-on-failure -j"$jobs" "${only[@]}" 2>&1 | awk '
  /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
    name = $0; sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", name); sub(/ .*/, "", name)
    status = / Passed +[0-9.]+ sec$/ ? "ok" : /\*Skipped +[0-9.]+ sec$/ ? "skip" : "FAILED"
    printf "%-6s %7s s  %s\n", status, $(NF - 1), name
    next
  }
  /^Test project / || /^ *Start +[0-9]+: / || /^$/ { next }
  { print }'
status=${PIPESTATUS[0]}
exit "$status"
