#!/usr/bin/env bash
# Builds the consumer project (this folder) the ways a user of the libraries
# would, runs its programs and checks what they print:
#   installed   against a copy installed from BUILD into a temporary prefix,
#               the word graph alone (BamTools hidden) and every component;
#   pkg-config  the library example compiled by hand against that copy;
#   subproject  with the source tree taken in by add_subdirectory, GoogleTest
#               and BamTools hidden.
# Also checks that the library page's example (docs/library.md) is this
# folder's, that the programs built are installed with their manual pages,
# and compiles and runs every ```cpp block of the README and of docs/ against
# the installed copy, with pkg-config's flags and the strict warnings, in a
# folder that holds genome.fa.gz (a small gzip-compressed FASTA file) for the
# examples that load one. A block that defines main is a program as it stands; any
# other is the body of main, after
#   #include <iostream>, <memory>, <set>, <sstream>, <string>, <utility>, <vector>
#   #include <relief/graph/dawg.h>
# and must exit with status 0.
set -euo pipefail

usage="usage: run.sh SOURCE_DIR BUILD_DIR WORK_DIR COMPONENT,..."
source_dir=${1:?$usage}
build_dir=${2:?$usage}
work=${3:?$usage}
components=${4:?$usage}
consumer=$source_dir/tests/consumer
cmake=${CMAKE:-cmake}
cxx=${CXX:-c++}
jobs=2

fail() {
  echo "consumer: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"

# The first C++ block of the library's page.
awk '/^```cpp$/ { code = 1; next } code && /^```$/ { exit } code' \
  "$source_dir/docs/library.md" >"$work/page_example.cpp"
diff -u "$consumer/library_example.cpp" "$work/page_example.cpp" ||
  fail "the example of docs/library.md differs from tests/consumer/library_example.cpp"

expected_library="cg occurs 2 times, ending at 2 6
out of the root: a=2 c=2 g=2 t=2
9 vertices, 11 edges"

# Runs a program in its own folder, compares its output, and for the library
# example checks the DOT file it wrote.
check_run() {
  local program=$1 expected=$2 run_dir output
  run_dir=$(dirname "$program")
  output=$(cd "$run_dir" && "$program") || fail "$program failed"
  [[ $output == "$expected" ]] || fail "$program printed:
$output
expected:
$expected"
  if [[ $(basename "$program") == library_example ]]; then
    [[ $(head -n 1 "$run_dir/acgtacgt.dot") == "digraph G {" ]] ||
      fail "$program wrote no DOT file"
  fi
}

configure_and_build() {
  local dir=$1
  shift
  "$cmake" -S "$consumer" -B "$dir" "$@" >"$dir.log" 2>&1 || { cat "$dir.log"; fail "configuring $dir"; }
  "$cmake" --build "$dir" -j"$jobs" >>"$dir.log" 2>&1 || { cat "$dir.log"; fail "building $dir"; }
}

# Installed copy.
prefix=$work/prefix
"$cmake" --install "$build_dir" --prefix "$prefix" >"$work/install.log"
for program in relief relief-find; do
  [[ ! -e $build_dir/bin/$program || -x $prefix/bin/$program ]] ||
    fail "$program is built but not installed into bin/"
  [[ ! -e $build_dir/bin/$program || -f $prefix/share/man/man1/$program.1 ]] ||
    fail "$program is built but its manual page is not installed into share/man/man1/"
done

configure_and_build "$work/installed-wordgraph" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_DISABLE_FIND_PACKAGE_BamTools=ON
check_run "$work/installed-wordgraph/library_example" "$expected_library"

configure_and_build "$work/installed-all" -DCMAKE_PREFIX_PATH="$prefix" \
  "-DCONSUMER_COMPONENTS=${components//,/;}"
check_run "$work/installed-all/library_example" "$expected_library"
check_run "$work/installed-all/suffix_store_example" "restored 2 words, primary 3"
if [[ ,$components, == *,interval_blocks,* ]]; then
  check_run "$work/installed-all/interval_blocks_example" "2 blocks, 30 bases"
fi

# pkg-config, as a build without CMake would use it.
mkdir -p "$work/pkg-config"
libdir=$(dirname "$(find "$prefix" -name relief-wordgraph.pc)")
flags=$(PKG_CONFIG_PATH=$libdir pkg-config --cflags --libs relief-wordgraph)
# Only the folder above relief/ may be on the path: its graph/ or text/ would
# shadow a caller's own folders of those names.
[[ $flags != *include/relief* ]] || fail "pkg-config puts relief's own folder on the include path: $flags"
# shellcheck disable=SC2086
"$cxx" -std=c++17 -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror -I"$consumer/include" \
  "$consumer/library_example.cpp" "$consumer/caller_folders.cpp" $flags \
  -o "$work/pkg-config/library_example" || fail "compiling against pkg-config's flags: $flags"
check_run "$work/pkg-config/library_example" "$expected_library"

# Every C++ block of the README and of the pages of docs/, numbered in
# order, each with its page and the line it starts on.
blocks=$work/page-blocks
mkdir -p "$blocks"
(cd "$source_dir" && awk -v dir="$blocks" '
  /^```cpp$/ { n++; file = sprintf("%s/block-%d.cpp", dir, n); print n, FILENAME, FNR + 1 > (dir "/lines"); next }
  file && /^```$/ { close(file); file = ""; next }
  file { print > file }' README.md docs/*.md)
grep -q ' docs/library.md ' "$blocks/lines" || fail "found no C++ block in docs/library.md"
printf '>demo\nACGTTGCATTACGGATCCA\n' | gzip >"$blocks/genome.fa.gz"
while read -r n page line; do
  block=$blocks/block-$n.cpp
  program=$blocks/program-$n.cpp
  if grep -q '^int main(' "$block"; then
    cp "$block" "$program"
  else
    {
      printf '#include <%s>\n' iostream memory set sstream string utility vector
      printf '\n#include <relief/graph/dawg.h>\n\nint main() {\n'
      printf '#line %d "%s"\n' "$line" "$page"
      cat "$block"
      printf '}\n'
    } >"$program"
  fi
  # shellcheck disable=SC2086
  "$cxx" -std=c++17 -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror "$program" $flags \
    -o "$blocks/program-$n" 2>"$blocks/program-$n.log" || {
    cat "$blocks/program-$n.log" >&2
    fail "the C++ block of $page at line $line does not compile"
  }
  (cd "$blocks" && "./program-$n" >"program-$n.out") ||
    fail "the C++ block of $page at line $line failed when run: $(cat "$blocks/program-$n.out")"
done <"$blocks/lines"

# The source tree as a subproject.
sub=$work/subproject
configure_and_build "$sub" -DRELIEF_SOURCE_DIR="$source_dir" \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_BamTools=ON
check_run "$sub/library_example" "$expected_library"
check_run "$sub/suffix_store_example" "restored 2 words, primary 3"
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$sub/CMakeCache.txt")
[[ -z $build_type ]] || fail "the subproject set the build type to $build_type"
strays=$(find "$sub" -type f -perm -u+x ! -name '*_example' ! -name '*.so' ! -path '*/CMakeFiles/*')
[[ -z $strays ]] || fail "the subproject built programs of its own: $strays"

echo "consumer: installed, pkg-config and subproject builds and the C++ blocks of the pages pass"
