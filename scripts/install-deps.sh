#!/usr/bin/env bash
# Installs the Debian packages that are missing, and only those: on a machine
# that has them all it does nothing.
#
#   scripts/install-deps.sh            what the build and the tests need
#   scripts/install-deps.sh --demo     what the demo needs: relief and the genome
#   scripts/install-deps.sh --python   what the Python module needs
#   scripts/install-deps.sh PKG...     these packages (the benchmarks' own)
set -euo pipefail

build_packages=(
  cmake g++ make
  zlib1g-dev liblzma-dev libbz2-dev libcli11-dev libbigwig-dev libdivsufsort-dev
  libxxhash-dev
)
demo_packages=("${build_packages[@]}" ragout-examples)
module_packages=(python3-dev pybind11-dev python3-pybind11 python3-numpy)
test_packages=(
  "${demo_packages[@]}"
  "${module_packages[@]}" python3-pytest python3-matplotlib python3-pandas
  pkg-config clang libclang-rt-dev
  libgtest-dev librsvg2-bin libxml2-utils python3-pybigwig
  libbamtools-dev libjsoncpp-dev libfastahack-dev
  graphviz time xz-utils python3 groff-base
  kleborate-examples bowtie2-examples genometools mummer
  snakemake python3-jsonschema
)

if (($# == 0)); then
  packages=("${test_packages[@]}")
elif [[ $1 == --demo ]]; then
  packages=("${demo_packages[@]}")
elif [[ $1 == --python ]]; then
  packages=("${build_packages[@]}" "${module_packages[@]}")
else
  packages=("$@")
fi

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
