#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, and
# only those that are missing: on a machine that has them all it does nothing.
# Given package names, it installs those instead (the benchmarks' own).
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  clang libclang-rt-dev
  libgtest-dev zlib1g-dev libcli11-dev librsvg2-bin
  libbamtools-dev libjsoncpp-dev libfastahack-dev
  graphviz time xz-utils
  ragout-examples kleborate-examples bowtie2-examples
  snakemake
)
(($#)) && packages=("$@")

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
