#!/bin/sh
# The naming rule of the program's own code (.clang-tidy): functions and
# methods camelCase, types PascalCase, a name from the program's documents
# marked where it breaks the rule. Checks every source of src/ and tools/
# in the compile database of BUILD_DIR, or the files given after it.
#   tools/check-names.sh BUILD_DIR [FILE ...]
# Prints each misnamed declaration as FILE:LINE: and exits 1 when any.
set -e
build=${1:?usage: check-names.sh BUILD_DIR [FILE ...]}
shift
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp)
trap 'rm -f "$out"' EXIT
if [ $# -gt 0 ]; then
  clang-tidy -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option "$@" >"$out" 2>&1 || true
else
  run-clang-tidy -p "$build" -j "$(nproc)" -quiet -extra-arg=-Wno-unknown-warning-option \
    "$root/(src|tools)/" >"$out" 2>&1 || true
fi
faults=$(sed 's/\x1b\[[0-9;]*m//g' "$out" | grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' | sort -u || true)
if [ -n "$faults" ]; then
  printf '%s\n' "$faults"
  echo "names against the rule of .clang-tidy: rename, or mark a name from the documents"
  exit 1
fi
echo "every function, method and type keeps the naming rule"
