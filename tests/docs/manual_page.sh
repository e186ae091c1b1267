#!/usr/bin/env bash
# Checks a program's manual page and its docs page against the program:
#   - groff renders the page without a warning (-ww: every kind);
#   - the page has the sections NAME, SYNOPSIS, DESCRIPTION, OPTIONS,
#     EXIT STATUS, FILES, EXAMPLES and SEE ALSO;
#   - the options its --help lists, the options of the page's OPTIONS section
#     (the tag line of each .TP) and the options of the docs page's option
#     table (the first column of the rows that start with an option) are the
#     same, each option in all three.
# Every fault is reported before the script fails.
#
#   manual_page.sh PROGRAM PAGE.1 DOCS_PAGE.md
set -euo pipefail

usage="usage: manual_page.sh PROGRAM PAGE.1 DOCS_PAGE.md"
program=${1:?$usage}
page=${2:?$usage}
docs_page=${3:?$usage}
export LC_ALL=C.UTF-8
status=0

fault() {
  echo "$(basename "$page"): $*" >&2
  status=1
}

warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1) || fault "groff failed"
[[ -z $warnings ]] || fault "groff warns:"$'\n'"$warnings"

for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES EXAMPLES "SEE ALSO"; do
  grep -qE "^\.SH \"?$section\"?\$" "$page" || fault "no section $section"
done

# The names alone (-q, --quiet), one a line, sorted.
option_names() { grep -oE -- '(^|[^[:alnum:]-])--?[[:alpha:]][[:alnum:]-]*' | sed 's/^[^-]*//' | sort -u; }

# --help: the lines that start, indented by two to six blanks, with an option;
# its text begins after two blanks or more (continuation lines are indented
# further, and may start with an option named in the text).
help_options=$("$program" --help | grep -E '^ {2,6}-' | sed -E 's/^ +//; s/  .*//' | option_names)
# The page: the tag line after each .TP in OPTIONS, with roff's \- read as -.
page_options=$(awk '/^\.SH / { on = ($0 ~ /^\.SH "?OPTIONS"?$/) } on && tag { print; tag = 0 }
                    on && /^\.TP/ { tag = 1 }' "$page" | sed 's/\\-/-/g' | option_names)
# The docs page: the first column of the table rows that start with an option.
docs_options=$(grep -E '^\| `-' "$docs_page" | cut -d'|' -f2 | option_names)

[[ -n $help_options ]] || fault "found no option in $program --help"
compare() {
  local name=$1 listed=$2 missing extra
  missing=$(comm -23 <(echo "$help_options") <(echo "$listed"))
  extra=$(comm -13 <(echo "$help_options") <(echo "$listed"))
  [[ -z $missing ]] || fault "$name lacks options of --help: $(paste -sd' ' <<<"$missing")"
  [[ -z $extra ]] || fault "$name lists options that --help does not: $(paste -sd' ' <<<"$extra")"
}
compare "the page" "$page_options"
compare "$(basename "$docs_page")" "$docs_options"

exit "$status"
