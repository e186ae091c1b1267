# Shared by the benchmark scripts: their argument, the programs and Debian
# packages they need, the median of a column of numbers, and the line that
# names the machine.

# Installs those of the named Debian packages that are missing.
ensure_packages() { "$(dirname "${BASH_SOURCE[0]}")/../scripts/install-deps.sh" "$@" >&2; }

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

print_machine() {
  local cpu
  cpu=$(LC_ALL=C lscpu 2>/dev/null | sed -n 's/^Model name:[[:space:]]*//p' | head -1)
  [[ -n $cpu ]] || cpu=$(sed -n 's/^model name[[:space:]]*:[[:space:]]*//p' /proc/cpuinfo | head -1)
  echo "machine: ${cpu:-unknown CPU}, $(nproc) cores, $(date -u '+%Y-%m-%d %H:%M UTC')"
}

# The one argument every benchmark script takes.
expect_build_dir() {
  if [[ $# -ne 1 ]]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
  fi
}

# Stops when one of the programs has not been built.
require_programs() {
  local p
  for p in "$@"; do
    [[ -x $p ]] || { echo "missing $p: build first" >&2; exit 1; }
  done
}
